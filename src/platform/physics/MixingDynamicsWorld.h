#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace bombo {

class SweepDispatcher;

// Bullet's discrete world, with every contact's bounciness and friction mixed from the two
// bodies' PhysicsMaterials just before the solver runs. Bullet's own rule multiplies the two
// restitutions (a bouncy ball would die on a dead floor) and is a process-wide callback; this
// keeps the rule per world and reads shared materials live, so a change applies on the next step.
// Its fast bodies' sweeps leave out what each already touches (SweepDispatcher).
class MixingDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  MixingDynamicsWorld(SweepDispatcher& dispatcher, btBroadphaseInterface& broadphase,
                      btConstraintSolver& solver, btCollisionConfiguration& configuration);

  // Mixes the materials of the step's contacts, then solves as Bullet does.
  void solveConstraints(btContactSolverInfo& solverInfo) override;

 protected:
  // Bullet's two sweeps of the fast bodies: before the solver, for contacts ahead of them, and
  // after it, to stop each where it first touches something.
  void createPredictiveContacts(btScalar timeStep) override;
  void integrateTransforms(btScalar timeStep) override;

 private:
  SweepDispatcher& sweeps_;
};

}  // namespace bombo
