#pragma once

#include "platform/scene/Component.h"

namespace bombo {

// The final ticket: the draw's statistics, revealed line by line after the fifteenth ball.
class BoletoFinal : public Component {
 public:
  // Reads the finished draw and starts the reveal.
  void LeerApuesta();
  // A new match: the final ticket is put away.
  void Reiniciar();

  int lecturas = 0;  // how many reveals were started (the reveal itself comes later)
};

}  // namespace bombo
