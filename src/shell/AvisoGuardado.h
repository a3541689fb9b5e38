#pragma once

#include <string>

#include "core/SaveProblem.h"
#include "core/StoreSalvage.h"
#include "platform/scene/Component.h"

namespace bombo {

class SceneObject;
class UiElement;

// Tells the player, in the chosen language, that progress is not being saved and why, for as
// long as that lasts; it goes when saving works again. A lock another program holds for less
// than a second is no news: the frame waits for the next commit. After the game started afresh
// from a damaged save it says, for a while, what it kept and what was lost.
class AvisoGuardado : public Component {
 public:
  static constexpr double kOcupadoSinAviso = 1.0;  // real seconds a held lock goes unsaid
  static constexpr double kRescateVisible = 15.0;  // real seconds the salvage is told from start

  SceneObject* panel = nullptr;  // shown while the notice stands
  UiElement* texAviso = nullptr;

  void OnStart() override;
  void OnRealFrame() override;  // the store keeps real time, also while game time stands still

  // The notice for `problem` in the language `idioma`.
  static std::string Texto(SaveProblem problem, int idioma);
  // What the salvage of a damaged save kept and lost, in the language `idioma`.
  static std::string Texto(const StoreSalvage& salvage, int idioma);

 private:
  void Mostrar();

  SaveProblem mostrado = SaveProblem::None;
  bool rescateMostrado = false;
  int idioma = -1;
};

}  // namespace bombo
