#include "drum/RecojeBolas.h"

#include "drum/RecuperaBola.h"
#include "drum/SacaBola.h"
#include "platform/anim/Animator.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneObject.h"
#include "ticket/Boleto.h"

namespace bombo {

void RecojeBolas::OnStart() {
  cuenta = 0;
}

void RecojeBolas::SetRack(int value) {
  if (aniMi) aniMi->SetInt("recogeBolas", value);
}

void RecojeBolas::Animacion() {
  ++cuenta;
  SetRack(cuenta);
}

void RecojeBolas::OnTriggerEnter(SceneObject& other) {
  if (other.Tag() != "bola") return;
  // Only the extractor takes a ball out of the ball set: one still in it left the drum some other
  // way (held in the funnel as the drum closed) and was never drawn. Back into the drum with it.
  if (const SceneObject* set = other.Parent(); set && set->Tag() == "bolaPadre") {
    if (scrRecuperaBola) scrRecuperaBola->PutBack(other);
    return;
  }
  other.SetTag("bolaOff");
  // Once it lies still in the rack it may sleep; the trapdoor opening wakes it.
  if (PhysicsBody* body = other.Body()) body->SetSleepAllowed(true);
  if (scrBoleto) scrBoleto->BolasSalen(other.Name());
  if (cuenta <= 7) {
    Debug("Bola");
    if (scrSacaBola) scrSacaBola->RecojeTobera();
  } else if (cuenta == 8) {
    Debug("8  igual");
    if (scrSacaBola) scrSacaBola->RecojeRonda1();
    ScheduleCall(&RecojeBolas::AbreTranpilla, "AbreTranpilla", 3.0f);
  }
}

void RecojeBolas::AbreTranpilla() {
  SetRack(9);
  CancelCall(&RecojeBolas::AbreTranpilla);
  ScheduleCall(&RecojeBolas::Ronda2, "Ronda2", 2.0f);
}

void RecojeBolas::Ronda2() {
  SetRack(0);
  cuenta = 0;
  if (canva1_8) canva1_8->SetActive(false);
  if (canva9_15) canva9_15->SetActive(true);
  if (canva1_8Bajo) canva1_8Bajo->SetActive(true);
  if (scrSacaBola && scrSacaBola->autoOnOff) scrSacaBola->RecojeRonda2();
  CancelCall(&RecojeBolas::Ronda2);
}

void RecojeBolas::Reiniciar() {
  if (canva1_8) canva1_8->SetActive(true);
  if (canva9_15) canva9_15->SetActive(false);
  if (canva1_8Bajo) canva1_8Bajo->SetActive(false);
  cuenta = 0;
  SetRack(0);
  // The old match's trapdoor cycle would open the new rack and reset its count mid-round.
  CancelCall(&RecojeBolas::AbreTranpilla);
  CancelCall(&RecojeBolas::Ronda2);
}

}  // namespace bombo
