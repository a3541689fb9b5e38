#include "scenes/JuegoScene.h"

#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "presentation/VistaFinal.h"
#include "scenes/CameraRig.h"
#include "scenes/JuegoShell.h"
#include "scenes/JuegoWiring.h"
#include "scenes/Machine.h"
#include "scenes/MachineAnimations.h"
#include "scenes/MatchInterface.h"

namespace bombo {

void BuildJuego(Scene& scene) {
  scene.GetGame().BeginDraw();  // the scene's first match is a new draw
  const Machine machine = BuildMachine(scene);
  const CameraRig camera = BuildCameraRig(scene);
  const MatchInterface ui = BuildMatchInterface(scene, *camera.camaraMueve, *machine.rotarPalas);
  BuildMachineAnimations(machine);
  WireJuego(machine, camera, ui);
  // The final framing leaves the drum's side of the machine out of the picture.
  auto& vistaFinal = scene.Create("VistaFinal").AddComponent<VistaFinal>();
  vistaFinal.scrSacaBola = machine.sacaBola;
  vistaFinal.camara = camera.camara;
  vistaFinal.partes = machine.ladoBombo;
  // Last: the captions find the controls above, and the advert page lies over everything.
  BuildJuegoShell(scene, *ui.canvas, {*ui.idioma, machine.audBombo, *ui.btnMenu, *ui.btnBanderas});
  scene.GetGame().StartDrawAtRest();  // the machine as built, its ball set loaded
}

}  // namespace bombo
