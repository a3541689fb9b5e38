#pragma once

#include <glm/glm.hpp>

namespace bombo {

class Disposicion;
class SceneObject;

// Where the notice over a draw played again, and its control that leaves the replay, stand at
// the window's shape, over nothing of the machine, the banner or the panels: wide, in the bottom
// row between its controls at the left and the match buttons; upright, in the top row between
// its buttons, a thumb's size. The replay places them as its game steps, so that a turn of the
// phone or a resize moves them with the layout.
class AvisoRepeticion {
 public:
  AvisoRepeticion(SceneObject& aviso, SceneObject* btnSalir);

  // Places them for a screen of this shape, unless they stand for it already; upright, in the
  // notices' row of the scene's layout (`disposicion`), when it has one.
  void Colocar(glm::vec2 screen, const Disposicion* disposicion);

 private:
  SceneObject& aviso_;
  SceneObject* btnSalir_;  // none when the replay cannot be left from the screen
  glm::vec2 colocada_{0.0f};
  glm::vec4 fila_{0.0f};
};

}  // namespace bombo
