#pragma once

#include <array>
#include <string>

#include "platform/scene/Component.h"

namespace bombo {

class SceneObject;
class UiElement;

// The settings menu's full-screen switch: shown only where the front end can fill the screen,
// its face following whether the screen is filled now (the player may leave full screen with
// the browser's own key or gesture).
class PantallaCompleta : public Component {
 public:
  std::array<std::string, 2> sprSwis{};  // switch faces: on, off
  UiElement* imgBtn = nullptr;
  SceneObject* etiqueta = nullptr;  // the switch's label, hidden with it

  void OnStart() override;
  void OnRealFrame() override;
  void BtnPantalla();

 private:
  void Mostrar();
};

}  // namespace bombo
