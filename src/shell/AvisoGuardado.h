#pragma once

#include <string>

#include "core/SaveProblem.h"
#include "platform/scene/Component.h"

namespace bombo {

class SceneObject;
class UiElement;

// Tells the player, in the chosen language, that progress is not being saved and why, for as
// long as that lasts; it goes when saving works again. A lock another program holds for less
// than a second is no news: the frame waits for the next commit.
class AvisoGuardado : public Component {
 public:
  static constexpr double kOcupadoSinAviso = 1.0;  // real seconds a held lock goes unsaid

  SceneObject* panel = nullptr;  // shown while the notice stands
  UiElement* texAviso = nullptr;

  void OnStart() override;
  void OnRealFrame() override;  // the store keeps real time, also while game time stands still

  // The notice for `problem` in the language `idioma`.
  static std::string Texto(SaveProblem problem, int idioma);

 private:
  void Mostrar();

  SaveProblem mostrado = SaveProblem::None;
  int idioma = -1;
};

}  // namespace bombo
