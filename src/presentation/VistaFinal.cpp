/*
 * While fifteen balls are out and the camera stands at the final framing, hides the listed parts
 * and the objects tagged as balls on every frame; when that ends, shows them once, on the change
 * that oculto_ detects. The hiding sets a flag on each visual and leaves the objects active.
 */
#include "presentation/VistaFinal.h"

#include <functional>

#include "drum/SacaBola.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/VectorMath.h"
#include "platform/scene/Visual.h"
#include "presentation/CamaraMueve.h"

namespace bombo {

namespace {

void EachVisual(SceneObject& object, const std::function<void(Visual&)>& act) {
  if (Visual* visual = object.GetVisual()) act(*visual);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) EachVisual(*object.Child(i), act);
}

}  // namespace

bool VistaFinal::EnEncuadre() const {
  return scrSacaBola && scrSacaBola->CuentaBolas == 15 && camara &&
         SamePoint(camara->LocalPosition(), CamaraMueve::kEncuadreFinal);
}

void VistaFinal::OnFrame() {
  const bool ocultar = EnEncuadre();
  // The balls left in the drum stay out of the picture with it, whenever they move.
  if (ocultar || ocultar != oculto_) Mostrar(!ocultar);
  oculto_ = ocultar;
}

void VistaFinal::Mostrar(bool mostrar) {
  const auto set = [mostrar](Visual& visual) { visual.hidden = !mostrar; };
  for (SceneObject* parte : partes)
    if (parte) EachVisual(*parte, set);
  // Looked up afresh on each call, so only objects that carry the tag at that moment are touched.
  for (SceneObject* bola : GetScene().FindAllWithTag("bola")) EachVisual(*bola, set);
}

}  // namespace bombo
