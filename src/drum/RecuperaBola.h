#pragma once

#include "platform/scene/Component.h"

namespace bombo {

class SceneObject;

// Puts a ball in play that has left the drum back inside it, at `target`.
class RecuperaBola : public Component {
 public:
  SceneObject* target = nullptr;

  void OnCollision(SceneObject& other) override { PutBack(other); }
  void OnTriggerEnter(SceneObject& other) override { PutBack(other); }
  void PutBack(SceneObject& ball);
};

}  // namespace bombo
