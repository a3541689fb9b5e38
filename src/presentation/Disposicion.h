#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"

namespace bombo {

class SceneObject;

// The layout of a scene by the shape of its screen. Laid out for a screen wider than tall, the
// interface and the camera's viewpoints stay as the scene placed them; on a phone held upright
// (see Upright) the reference screen stands at the bottom of the window, the pieces of the top
// edge go up to the window's top, and each viewpoint moves to where it shows its part of the
// world within its rect of the band above. A turn of the phone or a resize switches the layout
// on the next frame, and the camera resting at a viewpoint moves with it.
class Disposicion : public Component {
 public:
  // A viewpoint: the object placed there (the camera's target, or the camera's parent when the
  // eye is `ojo` away from it), what it shows of the world upright (the box from `desde` to
  // `hasta`) and where: the reference rect given the reference y of the window's top.
  struct Vista {
    SceneObject* punto = nullptr;
    glm::vec3 desde{0.0f}, hasta{0.0f};
    std::function<glm::vec4(float arriba)> marco;
    glm::vec3 ojo{0.0f};
  };

  std::vector<SceneObject*> arriba;  // interface pieces kept to the top edge
  std::vector<Vista> vistas;
  SceneObject* camara = nullptr;  // the camera, moved along when it rests at a viewpoint

  void OnStart() override;
  void OnRealFrame() override;

  // The reference y of the window's top edge.
  static float Arriba(glm::vec2 screen);

 private:
  void Aplicar(glm::vec2 screen);

  std::vector<glm::vec3> arribaApaisado_;  // the pieces' places as the scene made them
  std::vector<glm::vec3> vistasApaisado_;
  glm::vec2 aplicada_{0.0f};
  bool erguida_ = false;
};

}  // namespace bombo
