#pragma once

#include <memory>
#include <vector>

#include "platform/physics/ColliderShape.h"

class btCollisionShape;
class btTriangleIndexVertexArray;
class btVector3;

namespace bombo {

// The Bullet shapes built from one ColliderShape, owned together: a compound's parts and a
// mesh's triangle arrays must live as long as the shape that refers to them.
class BulletShape {
 public:
  // Builds the Bullet form of `shape`.
  explicit BulletShape(const ColliderShape& shape);
  ~BulletShape();
  BulletShape(const BulletShape&) = delete;
  BulletShape& operator=(const BulletShape&) = delete;

  // The shape to give a rigid body.
  btCollisionShape& Shape() const { return *root_; }
  // The inertia of the shape about its origin for `mass` kilograms (zero for a mesh).
  btVector3 LocalInertia(float mass) const;

 private:
  // Destroyed bottom up: the root first, as it refers to the parts and the triangles.
  ColliderShape source_;
  std::unique_ptr<btTriangleIndexVertexArray> triangles_;
  std::vector<std::unique_ptr<btCollisionShape>> parts_;
  std::unique_ptr<btCollisionShape> root_;
};

}  // namespace bombo
