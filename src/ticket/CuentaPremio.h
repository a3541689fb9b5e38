#pragma once

#include "core/Sequence.h"
#include "platform/scene/Component.h"

namespace bombo {

class ApuestasPuntos;
class UiElement;

// The look of a won prize: the prize shown large, then counted into the balance over two
// seconds, the balance on the presentation, beside the ticket and on the result following it.
// It credits nothing: the presentation's one crediting event does, as the count ends.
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

 private:
  Sequence Cuenta();
  void Escribir(float saldo);
  Sequence cuenta_;
};

}  // namespace bombo
