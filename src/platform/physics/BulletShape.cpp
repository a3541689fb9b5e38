#include "platform/physics/BulletShape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/TubeCollision.h"

namespace bombo {

namespace {

// Bullet pads boxes by a collision margin taken from inside their extents; the default 4 cm
// would swallow a thin wall whole, so thin boxes get a margin a fraction of their thinnest side.
constexpr float kDefaultMargin = 0.04f;
constexpr float kMarginPerThickness = 0.25f;
// Bullet reads mesh vertices as packed float triples.
static_assert(sizeof(glm::vec3) == 3 * sizeof(float));

std::unique_ptr<btCollisionShape> MakeConvex(const ColliderShape& shape) {
  if (shape.GetKind() == ColliderShape::Kind::Sphere)
    return std::make_unique<btSphereShape>(shape.Radius());
  const glm::vec3 half = shape.HalfExtents();
  auto box = std::make_unique<btBoxShape>(ToBullet(half));
  box->setMargin(std::min(kDefaultMargin, kMarginPerThickness * shape.InnerRadius()));
  return box;
}

}  // namespace

BulletShape::BulletShape(const ColliderShape& shape) : source_(shape) {
  switch (shape.GetKind()) {
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Box:
      root_ = MakeConvex(shape);
      break;
    case ColliderShape::Kind::Compound: {
      auto compound =
          std::make_unique<btCompoundShape>(true, static_cast<int>(shape.Children().size()));
      for (const ColliderShape::Child& child : shape.Children()) {
        parts_.push_back(MakeConvex(child.shape));
        compound->addChildShape(btTransform(ToBullet(child.rotation), ToBullet(child.position)),
                                parts_.back().get());
      }
      root_ = std::move(compound);
      break;
    }
    case ColliderShape::Kind::TriangleMesh: {
      // Bullet reads the triangles in place from the shared mesh, which source_ keeps alive.
      const auto vertices = source_.Vertices();
      const auto indices = source_.Indices();
      btIndexedMesh mesh;
      mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
      mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
      mesh.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
      mesh.m_numVertices = static_cast<int>(vertices.size());
      mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
      mesh.m_vertexStride = sizeof(glm::vec3);
      mesh.m_indexType = PHY_INTEGER;
      mesh.m_vertexType = PHY_FLOAT;
      triangles_ = std::make_unique<btTriangleIndexVertexArray>();
      triangles_->addIndexedMesh(mesh, PHY_INTEGER);
      root_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
      break;
    }
    case ColliderShape::Kind::Tube:
      root_ = std::make_unique<TubeShape>(shape.TubeSize());
      break;
  }
}

BulletShape::~BulletShape() = default;

btVector3 BulletShape::LocalInertia(float mass) const {
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (mass > 0.0f && source_.GetKind() != ColliderShape::Kind::TriangleMesh &&
      source_.GetKind() != ColliderShape::Kind::Tube)
    root_->calculateLocalInertia(mass, inertia);
  return inertia;
}

}  // namespace bombo
