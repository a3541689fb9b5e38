/*
 * Moves one camera between viewpoints, a step per frame, with two kinds of glide that share
 * `target`: the `moveOnOff` one, which calls scrCanvasUI when it arrives, and the `moveCamara2`
 * one, which settles the volume of audBombo and, at ball fifteen, the final framing. The public
 * methods only set the target and the flags; OnFrame does the moving. The end-of-match sequence
 * uses the second glide and then has scrBoletoFinal read the bet.
 */
#include "presentation/CamaraMueve.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "core/Keys.h"
#include "core/Prefs.h"
#include "drum/RotarPalas.h"
#include "drum/SacaBola.h"
#include "match/CanvasUI.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/VectorMath.h"
#include "presentation/Efectos.h"
#include "results/BoletoFinal.h"

namespace bombo {

bool CamaraMueve::EffectsOn() const {
  return Efectos::Activos(GetPrefs());
}
float CamaraMueve::EffectsVolume() const {
  return GetPrefs().GetFloat(keys::VolumenFx);
}

void CamaraMueve::OnStart() {
  if (camara && targetDefecto) camara->SetPosition(targetDefecto->Position());
  moveCamaraOn = false;
  moveOnOff = false;
  moveCamara2 = false;
  if (audBombo) audBombo->SetVolume(EffectsOn() ? EffectsVolume() : 0.0f);
}

void CamaraMueve::CamaraPorDefecto() {
  moveOnOff = true;
  accion = true;
  target = targetDefecto;
  moveCamaraOn = false;
  // Back to the default view means a new match: the old one's statistics must not start.
  finPartida_.Stop();
}

void CamaraMueve::CamaraTobera() {
  moveOnOff = true;
  target = targetCaen;
  accion = false;
}

void CamaraMueve::TargetCamara2() {
  // From the fifteenth ball on the view no longer toggles, which leaves the camera to the
  // end-of-match sequence.
  if (scrSacaBola && scrSacaBola->CuentaBolas > 14) return;
  target = moveCamaraOn ? targetTobera : targetTobera2;
  moveCamara2 = true;
  moveCamaraOn = !moveCamaraOn;
}

void CamaraMueve::Retardo() {
  CamaraFinPartida();
}

// One step of the camera towards the target; true on arrival. The speeds are in the units of the
// camera's parent, whose scale makes them metres: the glides last seconds, as they should.
bool CamaraMueve::StepTowardsTarget(float speed) {
  // Without a camera or a target this reports no arrival, so the glide's flag stays set and its
  // arrival steps do not run.
  if (!camara || !target) return false;
  const glm::vec3 goal = target->Position();
  const float unit = camara->Parent() ? camara->Parent()->WorldScale() : 1.0f;
  camara->SetPosition(MoveTowards(camara->Position(), goal, speed * unit * DeltaTime()));
  return SamePoint(camara->Position(), goal);
}

void CamaraMueve::OnFrame() {
  if (moveOnOff) {
    // CamaraTobera's glide has two legs: at targetCaen only the target changes and the flag stays
    // set, so the next frame starts the faster leg to targetTobera, whose arrival does the
    // hand-over.
    if (target != targetCaen) {
      if (StepTowardsTarget(20.0f)) {
        moveOnOff = false;
        if (accion) {
          if (scrCanvasUI) scrCanvasUI->RetardoInstancia();
          Debug("60f");
        } else {
          if (EffectsOn() && scrRotarPalas && scrRotarPalas->vueltas == 0 && audBombo) {
            audBombo->Play();
            audBombo->SetVolume(EffectsVolume());
          }
          if (scrCanvasUI) scrCanvasUI->RetardoBtns();
          Debug("73.4f");
        }
      }
    } else if (StepTowardsTarget(12.0f)) {
      target = targetTobera;
    }
  }
  if (moveCamara2 && StepTowardsTarget(12.0f)) {
    moveCamara2 = false;
    if (target && target->Name() == "TargetToberaCam2") {
      // A stored volume of 0.05 would come out as -0.05; the floor makes it 0.
      if (EffectsOn() && audBombo) audBombo->SetVolume(std::max(0.0f, EffectsVolume() - 0.1f));
      Debug("fin");
    } else {
      Debug("73.4f_1");
      if (EffectsOn() && audBombo) audBombo->SetVolume(EffectsVolume());
      Debug("fin1");
    }
    if (scrSacaBola && scrSacaBola->CuentaBolas == 15 && camara)
      camara->SetLocalPosition(kEncuadreFinal);
  }
}

void CamaraMueve::CamaraFinPartida() {
  finPartida_ = FinPartida();
}

Sequence CamaraMueve::FinPartida() {
  co_await Wait(1.5f);
  target = targetTobera;
  moveCamara2 = true;
  moveCamaraOn = false;
  if (audBombo) audBombo->Stop();
  co_await Wait(3.0f);
  if (scrBoletoFinal) scrBoletoFinal->LeerApuesta();
}

}  // namespace bombo
