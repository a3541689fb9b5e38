#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace bombo {

class SacaBola;
class SceneObject;
class UiElement;

// The drawn numbers in the order they came, on a strip of fifteen places, each written as the
// extractor takes its ball; a match (a number marked on the ticket) is lit on the strip and,
// once racked, in the rack, where every racked ball turns its number to the camera. A new match
// empties the strip.
class TiraSorteo : public Component {
 public:
  SacaBola* scrSacaBola = nullptr;
  std::vector<UiElement*> casillas;  // the places' images, in the order of the draw
  std::vector<UiElement*> numeros;   // the places' numbers

  static constexpr glm::vec4 kLibre{1.0f, 1.0f, 1.0f, 0.18f};
  static constexpr glm::vec4 kSorteada{0.98f, 0.95f, 0.85f, 1.0f};
  static constexpr glm::vec4 kAcierto{1.0f, 0.80f, 0.10f, 1.0f};
  // The light of a matched ball in the rack: a golden disc behind it, facing the camera.
  static constexpr glm::vec4 kBrillo{1.0f, 0.80f, 0.15f, 1.0f};
  // The gold light's diameter, in ball diameters: it fades from the middle, so it stands well
  // beyond the ball to show round it.
  static constexpr float kBrilloPorBola = 2.4f;

  void OnFrame() override;

 private:
  void Vaciar();
  void Encender(SceneObject& bola);
  static void Alinear(SceneObject& bola, SceneObject& brillo);

  int anotadas = 0;
  std::vector<std::string> orden;
};

}  // namespace bombo
