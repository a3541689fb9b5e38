/*
 * Turns the object about its own z axis, scaling degrees per second to each fixed physics step.
 */
#include "shell/GiroLento.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/SceneObject.h"

namespace bombo {

void GiroLento::OnPhysicsStep() {
  const float turn = glm::radians(gradosPorSegundo * FixedDeltaTime());
  Object().MoveRotation(Object().Rotation() * glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace bombo
