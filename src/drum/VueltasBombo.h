#pragma once

#include "platform/scene/Component.h"

namespace bombo {

class RotarPalas;

// On the turn trigger: counts each paddle marker that passes through it.
class VueltasBombo : public Component {
 public:
  RotarPalas* scrRotarPalas = nullptr;

  void OnTriggerEnter(SceneObject& other) override;
};

}  // namespace bombo
