#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <span>
#include <vector>

namespace bombo {

// The form of a collider, as a plain value: a sphere, a box, a compound of spheres and boxes,
// or, for static scenery, a triangle mesh or a tube (a drum's round shell). Its origin is the
// owning body's origin, which is also the body's centre of mass. Copies are cheap: a mesh's
// triangles are shared, never changed.
class ColliderShape {
 public:
  // Which form the collider has.
  enum class Kind { Sphere, Box, Compound, TriangleMesh, Tube };
  // One sphere or box of a compound, placed in the compound's frame.
  struct Child;

  // A sphere of `radius` metres around the origin.
  static ColliderShape Sphere(float radius);
  // A box around the origin, `halfExtents` metres from the centre to each face.
  static ColliderShape Box(glm::vec3 halfExtents);
  // Several spheres and boxes moving as one (a paddle set); throws on other kinds of child.
  static ColliderShape Compound(std::vector<Child> children);
  // Triangles of `vertices`, three indices each; only static bodies may use it.
  static ColliderShape TriangleMesh(std::vector<glm::vec3> vertices,
                                    std::vector<std::uint32_t> indices);

  // The round wall of a cylinder about the z axis, smooth inside and out: `innerRadius` to the
  // inner face, `thickness` thick, `halfLength` either side of the origin along z, open at both
  // ends. Balls touch it from inside or outside; between the angles `gapFrom` and `gapTo`
  // (radians from +x towards +y, gapFrom < gapTo) it has an opening; equal angles: none.
  static ColliderShape Tube(float innerRadius, float thickness, float halfLength,
                            float gapFrom = 0.0f, float gapTo = 0.0f);

  // Which form this collider has.
  Kind GetKind() const { return kind_; }
  // The sphere's radius (0 for other kinds).
  float Radius() const { return radius_; }
  // The box's half extents (zero for other kinds).
  glm::vec3 HalfExtents() const { return halfExtents_; }
  // The compound's parts (empty for other kinds).
  std::span<const Child> Children() const;
  // The tube's measures (zero for other kinds).
  struct TubeMeasures {
    float innerRadius = 0.0f, thickness = 0.0f, halfLength = 0.0f, gapFrom = 0.0f, gapTo = 0.0f;
  };
  const TubeMeasures& TubeSize() const { return tube_; }
  // The mesh's vertices (empty for other kinds).
  std::span<const glm::vec3> Vertices() const;
  // The mesh's triangles, three vertex indices each (empty for other kinds).
  std::span<const std::uint32_t> Indices() const;
  // The radius of a sphere about the origin that fits inside the shape, for continuous
  // collision sweeps: the radius of a sphere, the smallest half extent of a box, the smallest
  // part's for a compound, 0 for a mesh or a tube.
  float InnerRadius() const;

 private:
  struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
  };

  ColliderShape() = default;

  Kind kind_ = Kind::Sphere;
  float radius_ = 0.0f;
  glm::vec3 halfExtents_{0.0f};
  TubeMeasures tube_;
  std::shared_ptr<const std::vector<Child>> children_;
  std::shared_ptr<const Mesh> mesh_;
};

struct ColliderShape::Child {
  // A sphere or a box.
  ColliderShape shape;
  // Where the part's centre sits in the compound's frame.
  glm::vec3 position{0.0f};
  // How the part is turned in the compound's frame.
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace bombo
