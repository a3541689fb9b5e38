/*
 * Finds where a sphere meets a hollow cylinder by taking the sphere's centre into the tube's
 * frame, where its distance from the z axis decides the face, the normal and the gap. TubeShape
 * supplies the measures and the bounds that bring a pair together. Bullet's dispatcher then makes
 * a TubeSphereAlgorithm through CreateFunc, and its manifold, holding one point or none after a
 * pass, carries the result to the solver and to PhysicsWorld::CollectContacts.
 */
#include "platform/physics/TubeCollision.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

namespace bombo {

namespace {

// How far from a face a resting or slow sphere is already in contact: the solver keeps it there
// without it sinking in first.
constexpr float kRestingReach = 0.01f;

}  // namespace

TubeShape::TubeShape(const ColliderShape::TubeMeasures& measures) : measures_(measures) {
  // PhysicsWorld registers the sphere tests under this type. Other convex shapes fall to Bullet's
  // triangle test, which gets no triangles here and so finds no contact.
  m_shapeType = CUSTOM_CONCAVE_SHAPE_TYPE;
}

void TubeShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
  const float outer = measures_.innerRadius + measures_.thickness;
  const btVector3 half(outer, outer, measures_.halfLength);
  btTransformAabb(half, getMargin(), t, aabbMin, aabbMax);
}

void TubeShape::calculateLocalInertia(btScalar, btVector3& inertia) const {
  inertia.setValue(0.0f, 0.0f, 0.0f);  // scenery: it never moves
}

TubeSphereAlgorithm::TubeSphereAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), swapped_(swapped) {
  const btCollisionObjectWrapper* sphere = swapped ? body1 : body0;
  const btCollisionObjectWrapper* tube = swapped ? body0 : body1;
  // The sphere is body 0 of the manifold whichever way the pair came, so normals and points below
  // are always given on the tube, as body 1.
  manifold_ =
      m_dispatcher->getNewManifold(sphere->getCollisionObject(), tube->getCollisionObject());
}

TubeSphereAlgorithm::~TubeSphereAlgorithm() {
  if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void TubeSphereAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_) manifolds.push_back(manifold_);
}

void TubeSphereAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
  const btCollisionObjectWrapper* sphereWrap = swapped_ ? body1 : body0;
  const btCollisionObjectWrapper* tubeWrap = swapped_ ? body0 : body1;
  const auto& sphere = *static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
  const auto& tube = *static_cast<const TubeShape*>(tubeWrap->getCollisionShape());
  const ColliderShape::TubeMeasures& m = tube.Measures();
  result->setPersistentManifold(manifold_);
  manifold_->clearManifold();  // one fresh point a step, as Bullet does for two spheres

  const btTransform& tubePose = tubeWrap->getWorldTransform();
  const btVector3 centre = tubePose.invXform(sphereWrap->getWorldTransform().getOrigin());
  const float r = std::hypot(centre.x(), centre.y());
  // The manifold is already cleared, so leaving here means no contact. On the axis itself there is
  // no outward direction, and dividing by r would fail.
  if (std::abs(centre.z()) > m.halfLength || r < 1e-6f) return;
  if (m.gapTo > m.gapFrom) {
    // atan2 gives -pi to pi, so the gap's bounds are radians in that range; equal bounds mean a
    // closed tube.
    const float angle = std::atan2(centre.y(), centre.x());
    if (angle >= m.gapFrom && angle <= m.gapTo) return;
  }
  const float radius = sphere.getRadius();
  const btVector3 out(centre.x() / r, centre.y() / r, 0.0f);
  // Inside the wall's middle the inner face is the near one, else the outer face.
  const bool inside = r < m.innerRadius + 0.5f * m.thickness;
  const float face = inside ? m.innerRadius : m.innerRadius + m.thickness;
  const btVector3 normal = inside ? -out : out;  // from the wall towards the sphere
  // Negative once the sphere overlaps the face. With inner radius 1, thickness 0.2 and a sphere of
  // radius 0.1 at r = 0.85, the inner face is 0.05 away.
  const float distance = inside ? face - r - radius : r - radius - face;

  // How far the sphere could come towards the face during this step.
  float approach = 0.0f;
  if (const btRigidBody* body = btRigidBody::upcast(sphereWrap->getCollisionObject()))
    approach = std::max(0.0f, -body->getLinearVelocity().dot(tubePose.getBasis() * normal));
  // At 5 m/s towards the face and a step of 0.02 s the reach is 0.11, so a gap of 0.05 already
  // makes a contact.
  const float reach = approach * info.m_timeStep + kRestingReach;
  if (distance > reach) return;
  // Must come before addContactPoint, which drops a point farther away than this threshold.
  manifold_->setContactBreakingThreshold(std::max(reach, manifold_->getContactBreakingThreshold()));

  const btVector3 onWall(out.x() * face, out.y() * face, centre.z());
  result->addContactPoint(tubePose.getBasis() * normal, tubePose(onWall), distance);
  result->refreshContactPoints();
}

btCollisionAlgorithm* TubeSphereAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TubeSphereAlgorithm));
  // The dispatcher owns this memory and destroys the algorithm itself, so it must not be deleted.
  return new (memory) TubeSphereAlgorithm(info, body0, body1, m_swapped);
}

}  // namespace bombo
