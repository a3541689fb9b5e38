#pragma once

#include "platform/scene/Component.h"

namespace bombo {

// Turns its object slowly about its own axis (z), as a body that pushes what it touches: on the
// title the machine's two paddle sets turn their opposite ways, tumbling the balls at rest in
// the drum, a picture of the machine at work and nothing that draws.
class GiroLento : public Component {
 public:
  float gradosPorSegundo = 0.0f;  // game degrees a second; negative turns the other way

  void OnPhysicsStep() override;
};

}  // namespace bombo
