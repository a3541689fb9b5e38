/*
 * Moves a ball tagged "bola" to `target` and leaves it at rest there; other objects are ignored.
 */
#include "drum/RecuperaBola.h"

#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneObject.h"

namespace bombo {

void RecuperaBola::PutBack(SceneObject& ball) {
  if (ball.Tag() != "bola" || !target) return;
  PhysicsBody* body = ball.Body();
  if (body) {
    body->SetKinematic(true);
    // Otherwise the ball could carry its old speed into the drum.
    body->SetLinearVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  ball.SetPosition(target->Position());
  if (body) body->SetKinematic(false);
  Debug("FueraBombo " + ball.Name());
}

}  // namespace bombo
