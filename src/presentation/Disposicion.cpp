#include "presentation/Disposicion.h"

#include "platform/scene/CameraView.h"
#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/VectorMath.h"
#include "platform/ui/UiInput.h"

namespace bombo {

float Disposicion::Arriba(glm::vec2 screen) {
  return WindowToReference({0.0f, 0.0f}, screen).y;
}

void Disposicion::OnStart() {
  for (SceneObject* pieza : arriba) arribaApaisado_.push_back(pieza->LocalPosition());
  for (const Vista& vista : vistas) vistasApaisado_.push_back(vista.punto->Position());
  Aplicar(GetGame().Screen());
}

void Disposicion::OnRealFrame() {
  if (GetGame().Screen() != aplicada_) Aplicar(GetGame().Screen());
}

void Disposicion::Aplicar(glm::vec2 screen) {
  const bool erguida = Upright(screen);
  const float top = Arriba(screen);
  // Nothing moves between two shapes of one landscape layout.
  const bool mismo = !erguida && !erguida_ && aplicada_ != glm::vec2(0.0f);
  aplicada_ = screen;
  erguida_ = erguida;
  if (mismo) return;
  for (std::size_t i = 0; i < arriba.size(); ++i)
    arriba[i]->SetLocalPosition(arribaApaisado_[i] + glm::vec3(0.0f, erguida ? top : 0.0f, 0.0f));
  const glm::vec3 antes = camara ? camara->Position() : glm::vec3(0.0f);
  SceneObject* seguida = nullptr;  // the viewpoint the camera rests at, if any
  for (std::size_t i = 0; i < vistas.size(); ++i) {
    const Vista& vista = vistas[i];
    if (camara && !seguida && SamePoint(antes, vista.punto->Position() + vista.ojo))
      seguida = vista.punto;
    const glm::vec3 sitio =
        erguida
            ? CameraView::Framing(vista.desde, vista.hasta, vista.marco(top), screen) - vista.ojo
            : vistasApaisado_[i];
    vista.punto->SetPosition(sitio);
  }
  // The camera rests where it was unless it rested at a viewpoint: then it stays there. (A child
  // of a moved viewpoint, the final framing's camera, has moved with it.)
  if (!camara) return;
  for (const Vista& vista : vistas)
    if (vista.punto == seguida) camara->SetPosition(vista.punto->Position() + vista.ojo);
  if (!seguida) camara->SetPosition(antes);
}

}  // namespace bombo
