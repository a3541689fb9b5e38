#pragma once

#include "platform/scene/Component.h"

namespace bombo {

class ApuestasPuntos;
class UiElement;

// The look of a won prize: the prize shown large, then counted into the balance over two
// seconds, the balance on the presentation, beside the ticket and on the result following it.
// It credits nothing: the presentation's one crediting event does, as the count ends.
//
// Its balances are written every frame from the balance as it is then, from the first phase to
// the next match, so that points granted meanwhile (the advert bonus) are in every number it
// shows; it has the last word on those texts within the frame.
class CuentaPremio : public Component {
 public:
  static constexpr float kSegundos = 2.0f;
  static constexpr int kPasos = 40;

  ApuestasPuntos* scrApuestasPuntos = nullptr;
  UiElement* texGrande = nullptr;      // the prize, large
  UiElement* texCuenta = nullptr;      // the balance being counted, on the presentation
  UiElement* texSaldo = nullptr;       // the balance beside the ticket
  UiElement* texSaldoFinal = nullptr;  // the balance on the result

  // The first phase: the prize, large, in the player's language.
  void Mostrar();
  // The second phase: the count into the balance.
  void Contar();

  void OnRealFrame() override;

 private:
  enum class Fase { Quieta, Mostrando, Contando };
  // The share of the prize counted in so far, in steps of a fortieth.
  float Contado() const;
  void Escribir(float saldo);

  Fase fase_ = Fase::Quieta;
  double inicio_ = 0.0;  // when the count began, in game seconds
};

}  // namespace bombo
