#include "drum/SacaBola.h"

#include <utility>

#include "core/Keys.h"
#include "core/Prefs.h"
#include "drum/AudioBolas.h"
#include "drum/RecojeBolas.h"
#include "drum/RotarPalas.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/VectorMath.h"
#include "presentation/CamaraMueve.h"
#include "presentation/Idioma.h"
#include "ticket/Boleto.h"

namespace bombo {

void SacaBola::OnStart() {
  bolaMueve = false;
  autoOnOff = false;
  SetTrigger(false);
}

void SacaBola::SetTrigger(bool enabled) {
  Object().SetColliderEnabled(enabled);
}

void SacaBola::SetNozzle(bool lifted) {
  if (tobera) tobera->SetBool("tobera", lifted);
}

void SacaBola::OnTriggerEnter(SceneObject& other) {
  if (other.Tag() != "bola" || CuentaBolas == 15) return;
  // One ball at a time: a second opening while the last ball is still held (a held opening of a
  // freshly loaded drum falling due then) must not leave that ball in the nozzle for good.
  if (const SceneObject* held = bola.Get(); held && held->Body() && held->Body()->IsKinematic())
    return;
  if (scrIdioma) scrIdioma->CargarAudio(other.Name());
  SetTrigger(false);
  if (other.Audio()) other.Audio()->SetVolume(0.3f);
  bola = Handle<SceneObject>(&other);
  if (PhysicsBody* body = other.Body()) {
    body->SetKinematic(true);
    body->SetLinearVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  if (tobera)
    if (SceneObject* moving = tobera->Owner().Find("ToberaMueve")) other.SetParent(moving);
  bolaMueve = true;
  enCamino_ = true;
  ++CuentaBolas;
}

void SacaBola::OnFrame() {
  if (!bolaMueve) return;
  SceneObject* ball = bola.Get();
  if (!ball) return;  // a restart destroyed it
  const glm::vec3 target = Object().Position();
  ball->SetPosition(MoveTowards(ball->Position(), target, kPullSpeed * unidad * DeltaTime()));
  if (SamePoint(ball->Position(), target)) {
    bolaMueve = false;
    TiraBola();
  }
}

Sequence SacaBola::TiraBola() {
  SetNozzle(true);
  if (scrRecojeBolas) scrRecojeBolas->Animacion();
  co_await Wait(1.0f);
  SceneObject* ball = bola.Get();
  if (!ball) co_return;  // a restart destroyed the ball while it was lifted
  if (PhysicsBody* body = ball->Body()) body->SetKinematic(false);
  if (auto* sounds = ball->GetComponent<AudioBolas>()) sounds->bomboOff = true;
  if (ball->Audio()) ball->Audio()->SetVolume(0.2f);
  ball->SetParent(nullptr);
  if (CuentaBolas == 15) {
    if (scrRotarPalas) scrRotarPalas->PararPalas();
    if (scrBoleto) scrBoleto->SacarAciertos();
    if (scrCamaraMueve) scrCamaraMueve->CamaraFinPartida();
  }
}

void SacaBola::Abrir() {
  // One ball on its way at a time, and the nozzle home before the next: a second ball taken
  // sooner would be left on the nozzle by the first one's release (or be released where the
  // nozzle never lifted it), and the draw could never end.
  if (enCamino_) {
    aperturaPendiente_ = true;
    return;
  }
  SetTrigger(true);
}

void SacaBola::ToberaEnCasa() {
  enCamino_ = false;
  if (std::exchange(aperturaPendiente_, false)) SetTrigger(true);
}

void SacaBola::ActivarTriger() {
  CancelCall(&SacaBola::ActivarTriger);
  // A freshly loaded drum opens only once the paddles have mixed the balls.
  if (const float wait = scrRotarPalas ? scrRotarPalas->FaltaMezcla() : 0.0f; wait > 0.0f) {
    // The turns button stopped the paddles while the opening was held: the request becomes one
    // of the turns mode, whose passes stir the drum for as long as it needs.
    if (!scrRotarPalas->palasOnOff && scrRotarPalas->vueltas != 0) {
      scrRotarPalas->RecargaVueltas();
      return;
    }
    ScheduleCall(&SacaBola::ActivarTriger, "ActivarTriger", wait);
    return;
  }
  Abrir();
}

void SacaBola::ActivarTrigerVueltas() {
  Abrir();
}

void SacaBola::Manual() {
  // The same reading of the turns setting as the rotor's, so that a damaged value cannot leave a
  // request with nothing to open the extractor.
  const int turns = keys::kTurnsRange.Or(GetPrefs().GetInt(keys::Vueltas), 0);
  if (!autoOnOff && turns == 0) ActivarTriger();
  autoOnOff = false;
}

void SacaBola::AutomaticoOn() {
  autoOnOff = true;
  if (scrRotarPalas && scrRotarPalas->vueltas != 0)
    scrRotarPalas->RecargaVueltas();
  else
    ActivarTriger();
}

void SacaBola::AutomaticoOff() {
  autoOnOff = false;
  CancelCall(&SacaBola::ActivarTriger);
  if (scrRotarPalas) scrRotarPalas->ResetPalas();
}

void SacaBola::RecojeTobera() {
  SetNozzle(false);
  if (!autoOnOff) return;
  // The automatic cycle asks for the next opening itself, two seconds on.
  aperturaPendiente_ = false;
  if (!scrRotarPalas || scrRotarPalas->vueltas == 0)
    ScheduleCall(&SacaBola::ActivarTriger, "ActivarTriger", 2.0f);
  else if (CuentaBolas <= 14)
    ScheduleCall(&SacaBola::RetardoVueltas, "RetardoVueltas", 2.0f);
}

void SacaBola::RecojeRonda1() {
  SetNozzle(false);
  // The round change holds every opening; the second round asks for its own.
  aperturaPendiente_ = false;
}

void SacaBola::RecojeRonda2() {
  if (scrRotarPalas && scrRotarPalas->vueltas != 0)
    scrRotarPalas->RecargaVueltas();
  else
    ScheduleCall(&SacaBola::ActivarTriger, "ActivarTriger", 2.0f);
}

void SacaBola::RetardoVueltas() {
  // The turns setting may have gone back to 0 since this was asked for: there are no passes to
  // wait for, and counting none would stop the paddles for the rest of the draw.
  if (scrRotarPalas && scrRotarPalas->vueltas != 0)
    scrRotarPalas->RecargaVueltas();
  else
    ActivarTriger();
  CancelCall(&SacaBola::RetardoVueltas);
}

void SacaBola::Reiniciar() {
  CancelCall(&SacaBola::ActivarTriger);
  // A turns request of the old match would set the paddles counting in the new one.
  CancelCall(&SacaBola::RetardoVueltas);
  SetTrigger(false);
  CuentaBolas = 0;
  autoOnOff = false;
  enCamino_ = false;
  aperturaPendiente_ = false;
  SetNozzle(false);
}

void SacaBola::EnReposo() {
  bolaMueve = false;
  bola = Handle<SceneObject>();
}

}  // namespace bombo
