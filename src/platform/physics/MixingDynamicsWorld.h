#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace bombo {

// Bullet's discrete world, with every contact's bounciness and friction mixed from the two
// bodies' PhysicsMaterials just before the solver runs. Bullet's own rule multiplies the two
// restitutions (a bouncy ball would die on a dead floor) and is a process-wide callback; this
// keeps the rule per world and reads shared materials live, so a change applies on the next step.
class MixingDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Mixes the materials of the step's contacts, then solves as Bullet does.
  void solveConstraints(btContactSolverInfo& solverInfo) override;
};

}  // namespace bombo
