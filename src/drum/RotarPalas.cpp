#include "drum/RotarPalas.h"

#include <algorithm>
#include <string>

#include "core/DrawPress.h"
#include "core/Keys.h"
#include "core/Prefs.h"
#include "core/Random.h"
#include "drum/SacaBola.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/VectorMath.h"
#include "platform/ui/UiElement.h"
#include "presentation/Efectos.h"

namespace bombo {

void RotarPalas::OnStart() {
  arrSpeed = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
  Iniciar();
}

bool RotarPalas::EffectsOn() const {
  return Efectos::Activos(GetPrefs());
}
float RotarPalas::EffectsVolume() const {
  return GetPrefs().GetFloat(keys::VolumenFx);
}

// A level that no writer of ours stores (another program's, or a damaged save) plays as level 2.
int RotarPalas::StoredSpeed() const {
  return keys::kSpeedRange.Or(GetPrefs().GetInt(keys::SpeedJuego), 2);
}
// A turns setting out of range plays as no turns.
int RotarPalas::StoredTurns() const {
  return keys::kTurnsRange.Or(GetPrefs().GetInt(keys::Vueltas), 0);
}

void RotarPalas::Iniciar() {
  if (EffectsOn() && audPalas) audPalas->SetVolume(EffectsVolume());
  palasOnOff = true;
  if (GetPrefs().GetInt(keys::SpeedJuego) == 0) {
    GetPrefs().SetInt(keys::SpeedJuego, 2);
    GetGame().Clock().SetScale(2.0f);
  }
  const int level = StoredSpeed();
  GetGame().Clock().SetScale(arrSpeed[level]);
  if (texSpeed) texSpeed->SetText(std::to_string(level));
  vueltas = StoredTurns();
  if (texVueltas) texVueltas->SetText(std::to_string(vueltas));
  cuentaVueltas = vueltas;
  pedidoPendiente = false;
  tiempoMezcla = 0.0f;  // the scene starts with a fresh ball set
  SetTurnTrigger(false);
}

void RotarPalas::InicioPlay() {
  if (vueltas != 0) return;
  if (EffectsOn() && audPalas) {
    audPalas->SetVolume(EffectsVolume());
    audPalas->Play();
  }
  Debug("Vueltas " + std::to_string(vueltas));
  palasOnOff = true;
  ScheduleCall(&RotarPalas::Cambio, "Cambio", 6.0f);
  DrawSpeeds();
  ShowMarkers(true);
}

void RotarPalas::BtnSpeedJuego() {
  GetGame().NotePress(presses::kSpeed);
  const int level = keys::kSpeedRange.Next(StoredSpeed());
  GetPrefs().SetInt(keys::SpeedJuego, level);
  GetGame().Clock().SetScale(arrSpeed[level]);
  if (texSpeed) texSpeed->SetText(std::to_string(level));
}

void RotarPalas::BtnVueltas() {
  GetGame().NotePress(presses::kTurns);
  const int turns = keys::kTurnsRange.Next(StoredTurns());
  GetPrefs().SetInt(keys::Vueltas, turns);
  vueltas = turns;
  if (texVueltas) texVueltas->SetText(std::to_string(vueltas));
  cuentaVueltas = turns;
  if (turns != 0) {
    palasOnOff = false;
    if (audPalas) audPalas->Stop();
    // A ball asked for while the paddles counted stays asked for: count the new setting for it.
    if (pedidoPendiente) RecargaVueltas();
  } else {
    // With no passes to count, the trigger stays shut: a request's delayed opening of it would
    // let the first pass stop the paddles for the rest of the draw.
    CancelCall(&RotarPalas::RetardoTriggerVueltas);
    SetTurnTrigger(false);
    const bool drawOver = scrSacaBola && scrSacaBola->CuentaBolas > 14;
    const bool ready = btnPlay && btnPlay->ActiveInHierarchy();
    if (!drawOver && !ready) {
      palasOnOff = true;
      InicioPlay();
    }
    // With no turns to count, the waiting request opens the extractor as a request without
    // turns does: once the drum has had its stirring.
    if (pedidoPendiente) {
      pedidoPendiente = false;
      if (scrSacaBola) scrSacaBola->ActivarTriger();
    }
  }
}

void RotarPalas::Cambio() {
  ShowMarkers(true);
  if (EffectsOn() && audPalas) {
    audPalas->Play();
    audPalas->SetVolume(EffectsVolume());
  }
  CancelCall(&RotarPalas::Cambio);
}

void RotarPalas::RecargaVueltas() {
  DrawSpeeds();
  cuentaVueltas = vueltas;
  Debug("RecargaVueltas");
  if (audBombo) audBombo->Play();
  Cambio();
  palasOnOff = true;
  pedidoPendiente = true;
  ScheduleCall(&RotarPalas::RetardoTriggerVueltas, "RetardoTriggerVueltas", 0.2f);
}

void RotarPalas::RetardoTriggerVueltas() {
  SetTurnTrigger(true);
  CancelCall(&RotarPalas::RetardoTriggerVueltas);
}

void RotarPalas::VueltasPalas() {
  if (vueltas != 0 && cuentaVueltas >= 1) --cuentaVueltas;
  Debug("vueltas " + std::to_string(cuentaVueltas));
  // The first ball of a freshly loaded drum waits until it is mixed: one more pass each time.
  if (cuentaVueltas == 0 && vueltas != 0 && FaltaMezcla() > 0.0f) cuentaVueltas = 1;
  if (cuentaVueltas != 0) return;
  if (audBombo) audBombo->Stop();
  ShowMarkers(false);
  palasOnOff = false;
  SetTurnTrigger(false);
  pedidoPendiente = false;
  if (scrSacaBola) scrSacaBola->ActivarTrigerVueltas();
}

float RotarPalas::FaltaMezcla() const {
  return std::max(0.0f, kMezclaInicial - tiempoMezcla);
}

void RotarPalas::NuevaCarga() {
  tiempoMezcla = 0.0f;
}

void RotarPalas::OnPhysicsStep() {
  const float dt = FixedDeltaTime();
  if (!palasOnOff) {
    if (!volviendoReposo) return;
    // Back to rest no faster than the paddles turn, so the blades push the balls aside rather
    // than jump through them.
    const float maxDegrees = 125.0f * dt;
    TurnTowardsRest(palaInt, maxDegrees);
    TurnTowardsRest(palaExt, maxDegrees);
    return;
  }
  volviendoReposo = false;
  // Paddles idle before the first Play stand still: they stir nothing.
  if (rRotacion != glm::vec3(0.0f) || rRotacion1 != glm::vec3(0.0f)) tiempoMezcla += dt;
  if (palaInt) palaInt->MoveRotation(palaInt->Rotation() * EulerDegrees(rRotacion * dt));
  if (palaExt) palaExt->MoveRotation(palaExt->Rotation() * EulerDegrees(rRotacion1 * dt));
}

void RotarPalas::PararPalas() {
  palasOnOff = false;
  ScheduleCall(&RotarPalas::OrientarBolas, "OrientarBolas", 3.0f);
  if (audPalas) audPalas->Stop();
}

void RotarPalas::ActivarPalas() {
  if (vueltas != 0) return;
  Debug("0");
  palasOnOff = true;
  ScheduleCall(&RotarPalas::Cambio, "Cambio", 6.0f);
}

void RotarPalas::OrientarBolas() {
  if (mirarCamara)
    for (SceneObject* ball : GetScene().FindAllWithTag("bolaOff")) {
      ball->LookAt(mirarCamara->Position());
      // A ball still creeping on the rack would turn its number away again.
      if (PhysicsBody* body = ball->Body()) body->SetAngularVelocity(glm::vec3(0.0f));
    }
  CancelCall(&RotarPalas::OrientarBolas);
}

// Standing paddles turn back to their rest orientation over the next steps; turning paddles
// carry on, as they would from rest.
void RotarPalas::ResetPalas() {
  volviendoReposo = !palasOnOff;
}

void RotarPalas::TurnTowardsRest(SceneObject* set, float maxDegrees) {
  if (!set) return;
  glm::quat local = set->LocalRotation();
  if (local.w < 0.0f) local = -local;  // the same orientation, turned the short way
  const float angle = glm::angle(local);
  if (angle < 1e-6f) return;
  const float turn = std::min(angle, glm::radians(maxDegrees)) * (glm::axis(local).z < 0 ? -1 : 1);
  const glm::quat parent = set->Parent() ? set->Parent()->Rotation() : glm::quat(1, 0, 0, 0);
  set->MoveRotation(parent * local * glm::angleAxis(-turn, glm::vec3(0, 0, 1)));
}

void RotarPalas::Reiniciar() {
  palasOnOff = false;
  ShowMarkers(false);
  // A stored level 0 plays at 1.0 here: only the scene's start turns 0 into 2.
  const int level = StoredSpeed();
  GetGame().Clock().SetScale(arrSpeed[level]);
  if (texSpeed) texSpeed->SetText("S/" + std::to_string(level));
  vueltas = StoredTurns();
  if (texVueltas) texVueltas->SetText("V/" + std::to_string(vueltas));
  // Back to where a fresh drum has them, before the next balls fall in: with turns set the
  // paddles stand still while they do, and a blade left under the opening held balls in the
  // funnel until the drum closed over them and they rolled off into the rack.
  volviendoReposo = true;
  OlvidarPartida();
}

void RotarPalas::EnReposo() {
  // At once: the glide back to rest would leave them where the steps since the restart did.
  for (SceneObject* set : {palaInt, palaExt})
    if (set) set->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  rRotacion = glm::vec3(0.0f);
  rRotacion1 = glm::vec3(0.0f);
  palasOnOff = true;  // idle before Play: with no speeds drawn they stir nothing
  volviendoReposo = false;
  ShowMarkers(true);
  OlvidarPartida();
  CancelCall(&RotarPalas::OrientarBolas);
}

// Nothing of the match before is left: its sound, the passes still to count, a waiting request,
// its stirring (a fresh ball set comes) and its pending marker and trigger calls, which would act
// on the next match.
void RotarPalas::OlvidarPartida() {
  if (audPalas) audPalas->Stop();
  cuentaVueltas = vueltas;
  pedidoPendiente = false;
  tiempoMezcla = 0.0f;
  SetTurnTrigger(false);
  CancelCall(&RotarPalas::Cambio);
  CancelCall(&RotarPalas::RetardoTriggerVueltas);
}

void RotarPalas::DrawSpeeds() {
  Random& random = GetDrawRandom();
  rRotacion = {0.0f, 0.0f, static_cast<float>(random.Range(100, 125))};
  rRotacion1 = {0.0f, 0.0f, static_cast<float>(random.Range(-125, -100))};
}

void RotarPalas::SetTurnTrigger(bool enabled) {
  if (triggerVueltas) triggerVueltas->SetColliderEnabled(enabled);
}

void RotarPalas::ShowMarkers(bool shown) {
  if (palaTriInt) palaTriInt->SetActive(shown);
  if (palaTriExt) palaTriExt->SetActive(shown);
}

}  // namespace bombo
