#pragma once

#include <glm/glm.hpp>

namespace bombo {

class SceneObject;

// Where the notice over a draw played again, and its control that leaves the replay, stand at
// the window's shape, over nothing of the machine or the panels: wide, along the top edge above
// the strip of drawn numbers, between the top row's buttons at the window's sides; upright, in
// the top row itself, between its buttons, the control a thumb's size. The replay places them
// as its game steps, so that a turn of the phone or a resize moves them with the layout.
class AvisoRepeticion {
 public:
  AvisoRepeticion(SceneObject& aviso, SceneObject* btnSalir);

  // Places them for a screen of this shape, unless they stand for it already.
  void Colocar(glm::vec2 screen);

 private:
  SceneObject& aviso_;
  SceneObject* btnSalir_;  // none when the replay cannot be left from the screen
  glm::vec2 colocada_{0.0f};
};

}  // namespace bombo
