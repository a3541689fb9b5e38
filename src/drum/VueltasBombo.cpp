/*
 * Passes entries of objects tagged "palas" to the rotor's pass count and ignores others, balls
 * included.
 */
#include "drum/VueltasBombo.h"

#include "drum/RotarPalas.h"
#include "platform/scene/SceneObject.h"

namespace bombo {

void VueltasBombo::OnTriggerEnter(SceneObject& other) {
  if (other.Tag() != "palas") return;
  Debug("Palas");
  if (scrRotarPalas) scrRotarPalas->VueltasPalas();
}

}  // namespace bombo
