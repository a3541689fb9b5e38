/*
 * Creates the camera under a scaled parent, and the fixed places for its views as separate root
 * objects, so moving the parent does not carry them along.
 */
#include "scenes/CameraRig.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "presentation/CamaraMueve.h"
#include "scenes/Measures.h"

namespace bombo {

namespace m = measures;

namespace {

SceneObject& Place(Scene& scene, const char* name, glm::vec3 position) {
  SceneObject& place = scene.Create(name);
  place.SetPosition(position);
  return place;
}

}  // namespace

CameraRig BuildCameraRig(Scene& scene) {
  CameraRig rig;
  SceneObject& camaraPadre = scene.Create("CamaraPadre");
  camaraPadre.SetLocalScale(m::kCameraParentScale);
  // Solves parent + framing * scale = rack view for the parent: a camera at local kEncuadreFinal
  // then stands exactly at kRackView. On one axis, 10 - 2 * 3 = 4, and 4 + 2 * 3 = 10.
  camaraPadre.SetPosition(m::kRackView - CamaraMueve::kEncuadreFinal * m::kCameraParentScale);
  rig.camara = &camaraPadre.AddChild("Camara");
  rig.targetDefecto = &Place(scene, "TargetDefecto", m::kViewDefault);
  rig.targetCaen = &Place(scene, "TargetCaen", m::kViewFalling);
  rig.targetTobera = &Place(scene, "TargetTobera", m::kViewNozzle);
  rig.targetTobera2 = &Place(scene, "TargetToberaCam2", m::kViewNozzle2);
  rig.mirarCamara = &Place(scene, "MirarCamara", m::kRackView);
  rig.camaraMueve = &camaraPadre.AddComponent<CamaraMueve>();
  return rig;
}

}  // namespace bombo
