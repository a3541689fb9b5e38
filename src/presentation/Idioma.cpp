#include "presentation/Idioma.h"

namespace bombo {

void Idioma::CargarAudio(const std::string&) {
  ++anunciadas;
}

}  // namespace bombo
