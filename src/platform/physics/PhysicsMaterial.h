#pragma once

namespace bombo {

// How a collider bounces and grips. Colliders share one material through a std::shared_ptr, so
// changing it changes every user from the next physics step. Where two colliders touch, the
// bouncier of the two wins (a bouncy ball still bounces off a dead wall) and the friction is the
// average of the two.
struct PhysicsMaterial {
  // 0: the contact absorbs the impact; 1: the body leaves as fast as it came.
  float bounciness = 0.0f;
  // Coulomb friction coefficient.
  float friction = 0.5f;
};

}  // namespace bombo
