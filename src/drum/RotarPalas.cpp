#include "drum/RotarPalas.h"

#include <string>

#include "core/Prefs.h"
#include "core/Random.h"
#include "drum/SacaBola.h"
#include "match/Keys.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/VectorMath.h"
#include "platform/ui/UiElement.h"

namespace bombo {

thread_local RotarPalas* RotarPalas::instancia = nullptr;

RotarPalas::~RotarPalas() {
  if (instancia == this) instancia = nullptr;
}

void RotarPalas::OnStart() {
  arrSpeed = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
  Iniciar();
}

bool RotarPalas::EffectsOn() const {
  return GetPrefs().GetInt(keys::BtnFx) == 0;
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
  instancia = this;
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
  int level = keys::kSpeedRange.Or(GetPrefs().GetInt(keys::SpeedJuego), 2) + 1;
  if (level == 5) level = 0;
  GetPrefs().SetInt(keys::SpeedJuego, level);
  GetGame().Clock().SetScale(arrSpeed[level]);
  if (texSpeed) texSpeed->SetText(std::to_string(level));
}

void RotarPalas::BtnVueltas() {
  int turns = StoredTurns() + 1;
  if (turns == 11) turns = 0;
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
    // With no turns to count, the waiting request opens the extractor at once.
    if (pedidoPendiente) {
      pedidoPendiente = false;
      if (scrSacaBola) scrSacaBola->ActivarTrigerVueltas();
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
  if (cuentaVueltas != 0) return;
  if (audBombo) audBombo->Stop();
  ShowMarkers(false);
  palasOnOff = false;
  SetTurnTrigger(false);
  pedidoPendiente = false;
  if (scrSacaBola) scrSacaBola->ActivarTrigerVueltas();
}

void RotarPalas::OnPhysicsStep() {
  if (!palasOnOff) return;
  const float dt = FixedDeltaTime();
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
    for (SceneObject* ball : GetScene().FindAllWithTag("bolaOff"))
      ball->LookAt(mirarCamara->Position());
  CancelCall(&RotarPalas::OrientarBolas);
}

void RotarPalas::ResetPalas() {
  if (palaInt) palaInt->SetLocalRotation(glm::quat(1, 0, 0, 0));
  if (palaExt) palaExt->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void RotarPalas::Reiniciar() {
  palasOnOff = false;
  ShowMarkers(false);
  if (audPalas) audPalas->Stop();
  // A stored level 0 plays at 1.0 here: only the scene's start turns 0 into 2.
  const int level = StoredSpeed();
  GetGame().Clock().SetScale(arrSpeed[level]);
  if (texSpeed) texSpeed->SetText("S/" + std::to_string(level));
  vueltas = StoredTurns();
  if (texVueltas) texVueltas->SetText("V/" + std::to_string(vueltas));
  cuentaVueltas = vueltas;
  SetTurnTrigger(false);
  // The old match's pending marker and trigger calls would act on the next one.
  pedidoPendiente = false;
  CancelCall(&RotarPalas::Cambio);
  CancelCall(&RotarPalas::RetardoTriggerVueltas);
}

void RotarPalas::DrawSpeeds() {
  Random& random = GetRandom();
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
