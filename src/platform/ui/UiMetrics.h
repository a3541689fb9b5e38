#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace bombo {

class Scene;
class SceneObject;

// What a player meets of the interface, measured in the platform's own units (CSS px in a
// browser, points on the desktop): a window of `windowPixels` at `density` pixels per unit.

// A shown control a finger presses: its path under the scene's root ("Canvas/BtnPlay") and its
// rect (left, top, width, height) in units of the window.
struct ShownControl {
  std::string path;
  glm::vec4 rect;
};
// A shown text: its path and its glyph height in units.
struct ShownText {
  std::string path;
  float height;
};

// Every interactable button and slider that is shown and at least partly in the window.
std::vector<ShownControl> ShownControls(Scene& scene, glm::vec2 windowPixels, float density);
// Every shown text with something to read that is at least partly in the window.
std::vector<ShownText> ShownTexts(Scene& scene, glm::vec2 windowPixels, float density);
// An object's path from under the scene's root, its names joined by "/".
std::string ObjectPath(const SceneObject& object);

}  // namespace bombo
