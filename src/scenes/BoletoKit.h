#pragma once

// What the ticket's panels share: their colours, the ticket's scale, its cells and punched holes,
// and the two-state animations of its controls.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/anim/AnimClip.h"

namespace bombo {

class Boleto;
class Scene;
class SceneObject;
class UiElement;

namespace ticket_kit {

inline constexpr glm::vec4 kNone{1.0f, 1.0f, 1.0f, 0.0f};
inline constexpr glm::vec4 kInk{0.10f, 0.10f, 0.12f, 1.0f};
inline constexpr glm::vec4 kCard{0.98f, 0.95f, 0.82f, 1.0f};
inline constexpr glm::vec4 kSheet{1.0f, 1.0f, 1.0f, 1.0f};
// The history is read line by line: nothing of the scene shows through it.
inline constexpr glm::vec4 kPaper{0.97f, 0.97f, 0.97f, 1.0f};
inline constexpr glm::vec4 kButton{0.95f, 0.78f, 0.20f, 1.0f};
inline constexpr glm::vec4 kGreen{0.25f, 0.75f, 0.30f, 1.0f};
inline constexpr glm::vec4 kRed{0.85f, 0.12f, 0.10f, 0.95f};
inline constexpr glm::vec4 kPurple{0.55f, 0.25f, 0.75f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.84f, 0.0f, 0.55f};
inline constexpr glm::vec4 kGoldCalm{1.0f, 0.84f, 0.0f, 0.35f};
inline constexpr glm::vec4 kThrough{0.16f, 0.19f, 0.27f, 1.0f};  // the scene behind a punched sheet

// The ticket stands on the left of the screen, large while it is marked and smaller for the draw,
// beside the machine, which the camera keeps on the right: the drum, the nozzle and the rack stay
// in view all match long. Its layout is drawn at kT of the viewer's, so that at the ticket's
// large scale it ends before the drum.
inline constexpr float kT = 0.66f;
constexpr float T(float value) {
  return value * kT;
}
constexpr glm::vec2 T(glm::vec2 value) {
  return value * kT;
}
inline constexpr glm::vec2 kBoletoCentre{475.0f, 520.0f};
inline constexpr glm::vec2 kBoletoParked{335.0f, 540.0f};
inline constexpr glm::vec2 kCardSize = T({420.0f, 436.0f});

// A hole punched through a ticket at `centre` under `parent`: a disc of `color` with a dark rim.
SceneObject& Hole(Scene& scene, SceneObject& parent, std::string name, glm::vec2 centre,
                  float diameter, glm::vec4 color);
// The 25 cells of a ticket under `parent`: "1" to "25", each with its number and the marks
// "Img" (the ball was drawn) and "agujero" (a match, punched out); pressed, each marks its
// number on `pressTo` (none: the cells only show). `scale` sizes the cells from the viewer's.
void Cells(Scene& scene, SceneObject& parent, float top, Boleto* pressTo, float scale);
// The first cell's centre, in the viewer's pixels.
inline constexpr glm::vec2 kFirstCell{-128.0f, -118.0f};

// The six lines of a ticket's statistics under `parent`, left-aligned, the first at `top` and one
// every `step`: the primes, the multiples of three, the Fibonacci numbers, the odd and the even
// numbers, and the total.
std::vector<UiElement*> StatisticsLines(Scene& scene, SceneObject& parent, float top, float step,
                                        glm::vec2 size, float fontSize);
// Gives `lines` to a component that shows the statistics (the final ticket, the saved-ticket
// viewer).
template <class Shows>
void WireStatisticsLines(Shows& shows, const std::vector<UiElement*>& lines) {
  shows.texPrimos = lines[0];
  shows.texMulti3 = lines[1];
  shows.texFibona = lines[2];
  shows.texImpar = lines[3];
  shows.texPar = lines[4];
  shows.texTotal = lines[5];
}

// A state that holds `value` of `property` on `path`: the resting pose of a two-state control.
AnimClip Hold(std::string name, std::string path, AnimProperty property, glm::vec4 value);
// Adds a track of `keys` for `property` on `path` to `clip`.
void AddTrack(AnimClip& clip, std::string path, AnimProperty property, std::vector<Keyframe> keys);

}  // namespace ticket_kit
}  // namespace bombo
