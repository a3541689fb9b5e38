/*
 * Relays the nozzle's return, which lets the extractor open again.
 */
#include "match/ToberaAnima.h"

#include "match/CanvasUI.h"

namespace bombo {

void ToberaAnima::ActivarBtn() {
  if (scrCanvasUI) scrCanvasUI->ActivarBtn();
}

}  // namespace bombo
