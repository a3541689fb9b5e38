#pragma once

#include "platform/scene/Component.h"

namespace bombo {

class Animator;
class Boleto;
class RecuperaBola;
class SacaBola;
class SceneObject;

// The collector at the end of the chute: racks the drawn balls in two rounds (eight, then seven),
// drives the rack's animation and reports each ball to the ticket and back to the extractor.
class RecojeBolas : public Component {
 public:
  Boleto* scrBoleto = nullptr;
  SceneObject* canva1_8 = nullptr;
  SceneObject* canva9_15 = nullptr;
  SceneObject* canva1_8Bajo = nullptr;
  SacaBola* scrSacaBola = nullptr;
  RecuperaBola* scrRecuperaBola = nullptr;  // puts a ball that was never drawn back in the drum
  Animator* aniMi = nullptr;

  int cuenta = 0;

  // From the first tier's eighth ball until the second round begins, the rack changes rounds:
  // no ball may be drawn, for the collector would rack it into neither round.
  bool CambioDeRonda() const { return cuenta > 7; }

  void OnStart() override;
  void OnTriggerEnter(SceneObject& other) override;
  void Animacion();
  void AbreTranpilla();
  void Ronda2();
  void Reiniciar();

 private:
  void SetRack(int value);
};

}  // namespace bombo
