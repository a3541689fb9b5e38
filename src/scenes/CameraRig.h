#pragma once

namespace bombo {

class CamaraMueve;
class Scene;
class SceneObject;

// The game scene's camera and the places it looks from, as BuildCameraRig made them.
struct CameraRig {
  CamaraMueve* camaraMueve = nullptr;  // on "CamaraPadre"
  SceneObject* camara = nullptr;       // "CamaraPadre/Camara"
  SceneObject* targetDefecto = nullptr;
  SceneObject* targetCaen = nullptr;
  SceneObject* targetTobera = nullptr;
  SceneObject* targetTobera2 = nullptr;
  SceneObject* mirarCamara = nullptr;  // where the final framing looks
};

// Builds the camera under its parent, which starts at the final framing's place, and the
// objects that mark where it goes.
CameraRig BuildCameraRig(Scene& scene);

}  // namespace bombo
