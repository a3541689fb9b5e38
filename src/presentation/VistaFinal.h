#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace bombo {

class SacaBola;
class SceneObject;

// The final framing looks at the rack close up; the drum's side of the machine stands beside it,
// and at every window shape some of it would show, cut at the edge of the screen behind the
// buttons. While the camera is there, that side (and the balls left in the drum) is left out of
// the picture: the player sees the rack whole and nothing cut. Only the drawing changes.
class VistaFinal : public Component {
 public:
  SacaBola* scrSacaBola = nullptr;
  SceneObject* camara = nullptr;     // the camera, at the final framing relative to its parent
  std::vector<SceneObject*> partes;  // what is left out, each with everything under it

  void OnFrame() override;

  // Whether the camera stands at the final framing after the fifteenth ball.
  bool EnEncuadre() const;

 private:
  void Mostrar(bool mostrar);
  bool oculto_ = false;
};

}  // namespace bombo
