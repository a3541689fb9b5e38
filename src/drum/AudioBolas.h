#pragma once

#include "platform/scene/Component.h"

namespace bombo {

class SceneObject;

// On each ball: its collision sound, heard only while the ball is outside the drum (its first
// three seconds, and again once it has been drawn).
class AudioBolas : public Component {
 public:
  bool bomboOff = true;

  void OnStart() override;
  void OnCollision(SceneObject& other) override;
  void Inicio();
};

}  // namespace bombo
