#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>

#include "platform/physics/ColliderShape.h"

class btPersistentManifold;

namespace bombo {

// Bullet's form of ColliderShape::Tube: the round wall of a cylinder about the z axis. Bullet has
// no hollow cylinder, and 36 flat boxes in its place cost a ball a compound test of several boxes
// every step and leave edges; this shape meets a ball in one exact test (TubeSphereAlgorithm).
class TubeShape : public btConcaveShape {
 public:
  explicit TubeShape(const ColliderShape::TubeMeasures& measures);

  const ColliderShape::TubeMeasures& Measures() const { return measures_; }

  void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
  // A tube has no triangles: swept tests pass it by, which its contacts made ahead allow.
  void processAllTriangles(btTriangleCallback*, const btVector3&, const btVector3&) const override {
  }
  void calculateLocalInertia(btScalar, btVector3& inertia) const override;
  void setLocalScaling(const btVector3& scaling) override { scaling_ = scaling; }
  const btVector3& getLocalScaling() const override { return scaling_; }
  const char* getName() const override { return "Tube"; }

 private:
  ColliderShape::TubeMeasures measures_;
  btVector3 scaling_{1.0f, 1.0f, 1.0f};
};

// The contact of a sphere with a tube: with its inner face for a sphere whose centre lies inside
// the wall's middle, else with its outer face, nowhere in the opening or beyond the ends. The
// contact is made before the sphere touches, as soon as it could reach the face within one step,
// so that the solver stops it at the face: a ball at 5 m/s neither sinks into the wall nor
// passes it.
class TubeSphereAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  TubeSphereAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                      const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                      bool swapped);
  ~TubeSphereAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.0f;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  // Registered with a dispatcher for (sphere, tube), and swapped for (tube, sphere).
  struct CreateFunc : public btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool swapped_;
};

}  // namespace bombo
