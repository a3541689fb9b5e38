#include "results/BoletoVer.h"

#include "platform/scene/SceneObject.h"

namespace bombo {

void BoletoVer::Recuperar() {}

void BoletoVer::CerrarDeBtnPlay() {
  if (Object().Parent()) Object().Parent()->SetActive(false);
}

}  // namespace bombo
