#pragma once

#include "platform/scene/Component.h"

namespace bombo {

// On the turn trigger: counts each paddle marker that passes through it.
class VueltasBombo : public Component {
 public:
  void OnTriggerEnter(SceneObject& other) override;
};

}  // namespace bombo
