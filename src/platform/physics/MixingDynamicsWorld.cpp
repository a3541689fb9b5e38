/*
 * Hooks three stages of Bullet's step, which Bullet calls itself from stepSimulation: both sweeps
 * are handed to the SweepDispatcher as callbacks, and contact materials are written between them,
 * just before solving.
 */
#include "platform/physics/MixingDynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SweepDispatcher.h"

namespace bombo {

// The base class keeps plain pointers to these four and frees none of them, so they must outlive
// the world.
MixingDynamicsWorld::MixingDynamicsWorld(SweepDispatcher& dispatcher,
                                         btBroadphaseInterface& broadphase,
                                         btConstraintSolver& solver,
                                         btCollisionConfiguration& configuration)
    : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration),
      sweeps_(dispatcher) {}

void MixingDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  sweeps_.Sweeping([&] { btDiscreteDynamicsWorld::createPredictiveContacts(timeStep); });
}

void MixingDynamicsWorld::integrateTransforms(btScalar timeStep) {
  sweeps_.Sweeping([&] { btDiscreteDynamicsWorld::integrateTransforms(timeStep); });
}

void MixingDynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  btDispatcher& dispatcher = *getDispatcher();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    const int points = manifold.getNumContacts();
    if (points == 0) continue;
    const auto* a = static_cast<const PhysicsBody*>(manifold.getBody0()->getUserPointer());
    const auto* b = static_cast<const PhysicsBody*>(manifold.getBody1()->getUserPointer());
    // Without a body on both sides there are no materials to mix, so Bullet's own values stay.
    if (!a || !b) continue;
    const PhysicsMaterial& ma = a->Material();
    const PhysicsMaterial& mb = b->Material();
    const float bounciness = std::max(ma.bounciness, mb.bounciness);
    // Bounciness 0.8 against 0 gives 0.8; friction 0.2 against 0.6 gives 0.4.
    const float friction = 0.5f * (ma.friction + mb.friction);
    for (int p = 0; p < points; ++p) {
      btManifoldPoint& point = manifold.getContactPoint(p);
      // Points can persist over several steps, so they are rewritten each time to pick up changed
      // materials.
      point.m_combinedRestitution = bounciness;
      point.m_combinedFriction = friction;
    }
  }
  // Must come last: the solver copies these values into its constraints as it sets them up.
  btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

}  // namespace bombo
