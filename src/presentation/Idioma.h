#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace bombo {

// The player's language: captions and the spoken ball numbers.
class Idioma : public Component {
 public:
  // Speaks the number of the ball with this name, when the voice is on.
  void CargarAudio(const std::string& nombre);

  int anunciadas = 0;  // numbers announced this scene
};

}  // namespace bombo
