#include "platform/physics/SweepDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace bombo {

SweepDispatcher::SweepDispatcher(btCollisionConfiguration* configuration,
                                 btOverlappingPairCache& pairs)
    : btCollisionDispatcher(configuration), pairs_(pairs) {}

bool SweepDispatcher::needsResponse(const btCollisionObject* a, const btCollisionObject* b) {
  if (!btCollisionDispatcher::needsResponse(a, b)) return false;
  return !sweeping_ || !Touching(*a, *b);
}

// Whether this step's contact test found the two touching (or about to): a contact point of
// theirs, in any of their manifolds (a compound meets a body through one for each of its parts).
bool SweepDispatcher::Touching(const btCollisionObject& a, const btCollisionObject& b) const {
  // Bullet's lookup takes the handles as mutable, though it only reads them.
  auto* handleA = const_cast<btBroadphaseProxy*>(a.getBroadphaseHandle());
  auto* handleB = const_cast<btBroadphaseProxy*>(b.getBroadphaseHandle());
  if (!handleA || !handleB) return false;
  const btBroadphasePair* pair = pairs_.findPair(handleA, handleB);
  if (!pair || !pair->m_algorithm) return false;
  btManifoldArray manifolds;
  pair->m_algorithm->getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i)
    if (manifolds[i]->getNumContacts() > 0) return true;
  return false;
}

}  // namespace bombo
