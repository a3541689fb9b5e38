#include "drum/AperturaTapas.h"

#include <string>
#include <utility>

#include "core/Keys.h"
#include "core/Prefs.h"
#include "core/Random.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/scene/Scene.h"
#include "presentation/Efectos.h"

namespace bombo {

using LidIndices = std::make_integer_sequence<int, AperturaTapas::kLids>;

void AperturaTapas::Comenzar() {
  bolas = Handle<SceneObject>(GetScene().FindWithTag("bolaPadre"));
  // No bounce while loading; TrigerMaya later gives each ball's own material its value.
  if (matBolas) matBolas->bounciness = 0.0f;
  ScheduleCall(&AperturaTapas::Tapas, "Tapas", 0.3f);
}

template <int... N>
void AperturaTapas::ScheduleLids(std::integer_sequence<int, N...>) {
  // One delay per lid, drawn in lid order: the order they open in is the order of the delays.
  (ScheduleCall(&AperturaTapas::Tapa<N>, "Tapa" + std::to_string(N),
                GetDrawRandom().Range(0.0f, 0.5f)),
   ...);
}

template <int... N>
void AperturaTapas::CancelLids(std::integer_sequence<int, N...>) {
  (CancelCall(&AperturaTapas::Tapa<N>), ...);
}

void AperturaTapas::Tapas() {
  if (audApertura) audApertura->SetVolume(GetPrefs().GetFloat(keys::VolumenFx));
  ScheduleLids(LidIndices{});
  // Counted from here, not from the last lid: the delays end by 0.5 s, which leaves about two
  // seconds before the switch.
  ScheduleCall(&AperturaTapas::TrigerMaya, "TrigerMaya", 2.5f);
}

template <int N>
void AperturaTapas::Tapa() {
  if (tapas[N]) tapas[N]->SetActive(false);
  Cuenta();
  CancelCall(&AperturaTapas::Tapa<N>);
}

void AperturaTapas::Cuenta() {
  ++CuentaTapa;
  if (CuentaTapa >= 10) {
    if (tapaSuperior) tapaSuperior->SetActive(true);
  } else if (Efectos::Activos(GetPrefs()) && audApertura) {
    audApertura->Play();
  }
}

void AperturaTapas::TrigerMaya() {
  if (trigerBombo) trigerBombo->SetActive(true);
  if (trigerCaen) trigerCaen->SetActive(false);
  if (recupereBola) recupereBola->SetActive(true);
  if (tubos) tubos->SetActive(false);
  CancelCall(&AperturaTapas::TrigerMaya);
  if (SceneObject* set = bolas.Get()) {
    for (std::size_t i = 0; i < set->ChildCount(); ++i) {
      PhysicsBody* body = set->Child(i)->Body();
      if (!body) continue;
      // Mass before bounciness, in child order: both come from the draw's random sequence, so
      // another order gives different balls for the same seed.
      body->SetMass(GetDrawRandom().Range(2.0f, 3.0f));
      body->UniqueMaterial().bounciness = GetDrawRandom().Range(0.3f, 0.5f);
    }
  }
  CuentaTapa = 0;
  if (tapaSuperior) tapaSuperior->SetActive(false);
}

void AperturaTapas::Reiniciar() {
  // A restart after four lids would otherwise leave 4 here, and the sixth lid of the next load
  // would count as the tenth.
  CuentaTapa = 0;
  if (trigerCaen) trigerCaen->SetActive(true);
  if (trigerBombo) trigerBombo->SetActive(false);
  if (tubos) tubos->SetActive(true);
  for (SceneObject* lid : tapas)
    if (lid) lid->SetActive(true);
  // A restart during loading: the old match's lids and switch would open the fresh drum.
  CancelCall(&AperturaTapas::Tapas);
  CancelLids(LidIndices{});
  CancelCall(&AperturaTapas::TrigerMaya);
}

void AperturaTapas::EnReposo() {
  if (tapaSuperior) tapaSuperior->SetActive(false);
  if (recupereBola) recupereBola->SetActive(false);
}

}  // namespace bombo
