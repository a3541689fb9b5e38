#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bombo {

// Conversions between the game's glm values and Bullet's, for the physics sources only.

// A glm vector as a Bullet vector.
inline btVector3 ToBullet(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
// A glm rotation as a Bullet rotation.
inline btQuaternion ToBullet(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
// A Bullet vector as a glm vector.
inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
// A Bullet rotation as a glm rotation.
inline glm::quat ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace bombo
