#pragma once

#include <array>
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace bombo {

class AudioPlayer;
struct PhysicsMaterial;

// Loads the drum at Play: opens the ten lids in a random order within half a second, then
// switches from the loading arrangement to the drawing one and gives every ball a mass and a
// bounciness of its own.
class AperturaTapas : public Component {
 public:
  static constexpr int kLids = 10;

  std::array<SceneObject*, kLids> tapas{};
  SceneObject* trigerCaen = nullptr;
  SceneObject* trigerBombo = nullptr;
  SceneObject* tubos = nullptr;
  std::shared_ptr<PhysicsMaterial> matBolas;
  Handle<SceneObject> bolas;
  AudioPlayer* audApertura = nullptr;
  SceneObject* tapaSuperior = nullptr;
  SceneObject* recupereBola = nullptr;
  int CuentaTapa = 0;

  void Comenzar();
  void Tapas();
  // Opens lid N (Tapa<0> to Tapa<9>), each scheduled on its own.
  template <int N>
  void Tapa();
  void Cuenta();
  void TrigerMaya();
  void Reiniciar();
  // The drum's lids and catchers as a fresh scene has them, once a restart's fresh ball set is
  // in: the top lid out (a restart while the lids opened left it in) and no stray-ball catcher.
  void EnReposo();

 private:
  template <int... N>
  void ScheduleLids(std::integer_sequence<int, N...>);
  template <int... N>
  void CancelLids(std::integer_sequence<int, N...>);
};

}  // namespace bombo
