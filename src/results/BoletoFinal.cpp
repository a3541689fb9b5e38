#include "results/BoletoFinal.h"

namespace bombo {

void BoletoFinal::LeerApuesta() {
  ++lecturas;
}

void BoletoFinal::Reiniciar() {}

}  // namespace bombo
