/*
 * Builds collider shapes through factories that check their input and throw std::invalid_argument
 * before a shape is made. Each factory sets the kind and the fields of that kind alone; the rest
 * keep their defaults, which is why accessors meant for another kind give zero or an empty span.
 * Compound parts and mesh data sit behind shared pointers to const, so copies of a shape refer to
 * the same data.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <stdexcept>

namespace bombo {

ColliderShape ColliderShape::Sphere(float radius) {
  // Written as a negation so that NaN is refused too: it fails every such comparison, and `radius
  // <= 0` would let it through.
  if (!(radius > 0.0f)) throw std::invalid_argument("a sphere collider needs a positive radius");
  ColliderShape shape;
  shape.kind_ = Kind::Sphere;
  shape.radius_ = radius;
  return shape;
}

ColliderShape ColliderShape::Box(glm::vec3 halfExtents) {
  if (!(halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f))
    throw std::invalid_argument("a box collider needs positive half extents");
  ColliderShape shape;
  shape.kind_ = Kind::Box;
  shape.halfExtents_ = halfExtents;
  return shape;
}

ColliderShape ColliderShape::Compound(std::vector<Child> children) {
  if (children.empty()) throw std::invalid_argument("a compound collider needs parts");
  for (Child& child : children) {
    const Kind kind = child.shape.GetKind();
    // Compounds cannot nest, so InnerRadius recurses one level at most.
    if (kind != Kind::Sphere && kind != Kind::Box)
      throw std::invalid_argument("a compound collider is made of spheres and boxes only");
    // Scaled to unit length here, so that later users of the part can take it as a pure rotation.
    child.rotation = glm::normalize(child.rotation);
  }
  ColliderShape shape;
  shape.kind_ = Kind::Compound;
  shape.children_ = std::make_shared<const std::vector<Child>>(std::move(children));
  return shape;
}

ColliderShape ColliderShape::TriangleMesh(std::vector<glm::vec3> vertices,
                                          std::vector<std::uint32_t> indices) {
  if (indices.empty() || indices.size() % 3 != 0)
    throw std::invalid_argument("a mesh collider needs whole triangles");
  // Checking the largest index covers them all: with 4 vertices it may be 3 at most. The test for
  // an empty list has to come first, as max_element would then return end(), which must not be
  // dereferenced.
  if (*std::max_element(indices.begin(), indices.end()) >= vertices.size())
    throw std::invalid_argument("a mesh collider's index points past its vertices");
  ColliderShape shape;
  shape.kind_ = Kind::TriangleMesh;
  shape.mesh_ = std::make_shared<const Mesh>(Mesh{std::move(vertices), std::move(indices)});
  return shape;
}

ColliderShape ColliderShape::Tube(float innerRadius, float thickness, float halfLength,
                                  float gapFrom, float gapTo) {
  if (!(innerRadius > 0.0f && thickness > 0.0f && halfLength > 0.0f))
    throw std::invalid_argument("a tube collider needs a positive radius, thickness and length");
  if (gapTo < gapFrom) throw std::invalid_argument("a tube's opening ends before it starts");
  ColliderShape shape;
  shape.kind_ = Kind::Tube;
  shape.tube_ = {innerRadius, thickness, halfLength, gapFrom, gapTo};
  return shape;
}

std::span<const ColliderShape::Child> ColliderShape::Children() const {
  // The pointer is null unless Compound made the shape.
  if (!children_) return {};
  return *children_;
}

std::span<const glm::vec3> ColliderShape::Vertices() const {
  if (!mesh_) return {};
  return mesh_->vertices;
}

std::span<const std::uint32_t> ColliderShape::Indices() const {
  if (!mesh_) return {};
  return mesh_->indices;
}

float ColliderShape::InnerRadius() const {
  switch (kind_) {
    case Kind::Sphere:
      return radius_;
    case Kind::Box:
      return std::min({halfExtents_.x, halfExtents_.y, halfExtents_.z});
    case Kind::Compound: {
      // Compound refuses an empty list, so there is a first part to start from. A sphere of radius
      // 0.3 with a box of half extents 0.1, 0.5 and 0.5 gives 0.1.
      float smallest = children_->front().shape.InnerRadius();
      for (const Child& child : *children_)
        smallest = std::min(smallest, child.shape.InnerRadius());
      return smallest;
    }
    case Kind::TriangleMesh:
    case Kind::Tube:
      return 0.0f;
  }
  return 0.0f;
}

}  // namespace bombo
