/*
 * Redraws the full-screen switch from the game's current state at start and on every real frame,
 * so a press only asks for the toggle and a later pass updates the face.
 */
#include "presentation/PantallaCompleta.h"

#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"

namespace bombo {

void PantallaCompleta::OnStart() {
  Mostrar();
}

void PantallaCompleta::OnRealFrame() {
  Mostrar();
}

void PantallaCompleta::BtnPantalla() {
  GetGame().ToggleFullScreen();
}

void PantallaCompleta::Mostrar() {
  const bool puede = GetGame().CanFullScreen();
  if (imgBtn) {
    // SetActive is called only on a change, as this runs every frame.
    if (imgBtn->Owner().ActiveSelf() != puede) imgBtn->Owner().SetActive(puede);
    if (puede) imgBtn->SetSprite(sprSwis[GetGame().FullScreenOn() ? 0 : 1]);
  }
  if (etiqueta && etiqueta->ActiveSelf() != puede) etiqueta->SetActive(puede);
}

}  // namespace bombo
