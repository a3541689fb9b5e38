#pragma once

#include <glm/glm.hpp>
#include <string_view>

namespace bombo {

class Scene;
class UiElement;

// The screen the interface is laid out on, in reference pixels.
inline constexpr float kReferenceWidth = 1920.0f;
inline constexpr float kReferenceHeight = 1080.0f;

// Whether a window is shaped like a phone held upright: at least one and a half times as tall as
// it is wide. The scenes have a layout of their own for it.
bool Upright(glm::vec2 windowSize);

// The reference point under a window pixel. The reference screen is scaled uniformly to fit the
// window and centred, so bands outside it (letterbox or pillarbox) map outside 0..1920 x 0..1080;
// in an upright window it stands at the bottom, so that the screen above it is one band (the
// scenes put the machine there, and what belongs to the top edge at the top).
// A window with no area maps every pixel to (-1, -1), off the reference screen.
glm::vec2 WindowToReference(glm::vec2 pixel, glm::vec2 windowSize);

// The window pixel over a reference point: the inverse of WindowToReference.
glm::vec2 ReferenceToWindow(glm::vec2 referencePoint, glm::vec2 windowSize);

// The element a press at a reference point acts on: the topmost (last in hierarchy order, so
// drawn last) shown element under the point that is an interactable button or slider or that
// catches presses. When the topmost one is a panel that only catches presses, the press stops
// there and this returns nullptr, as it does when nothing is under the point.
UiElement* HitTest(Scene& scene, glm::vec2 referencePoint);

// Presses what lies under a window pixel: a button is pressed, a slider is pressed and takes the
// value at the point. Returns whether a button or a slider took the press.
bool PressAt(Scene& scene, glm::vec2 pixel, glm::vec2 windowSize);

// The first button, shown or hidden, whose object has this name, in hierarchy order; nullptr
// when there is none.
UiElement* FindButton(Scene& scene, std::string_view name);

}  // namespace bombo
