/*
 * Pins down what a collider shape accepts and reports. The factories throw invalid_argument for
 * degenerate or wrongly nested input, a built shape gives back its kind and dimensions, and
 * InnerRadius gives a size that fits within it. No physics world is needed, since a shape is built
 * and queried by itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/physics/ColliderShape.h"

namespace bombo {
namespace {

TEST(ColliderShape, FactoriesRejectShapesThatCannotCollide) {
  // Valid by itself, so the compound case below is refused for holding a mesh and not for a bad
  // triangle.
  const ColliderShape mesh =
      ColliderShape::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
  // The factory call is wrapped in a function so that it throws inside EXPECT_THROW and not while
  // the table is being built.
  struct Case {
    std::string what;
    std::function<void()> make;
  };
  const std::vector<Case> cases = {
      {"zero radius", [] { ColliderShape::Sphere(0.0f); }},
      {"negative radius", [] { ColliderShape::Sphere(-1.0f); }},
      {"flat box",
       [] {
         // One zero half extent is enough to be refused.
         ColliderShape::Box({1.0f, 0.0f, 1.0f});
       }},
      {"empty compound", [] { ColliderShape::Compound({}); }},
      {"mesh in a compound", [&] { ColliderShape::Compound({{mesh}}); }},
      {"compound in a compound",
       [] {
         const auto inner = ColliderShape::Compound({{ColliderShape::Sphere(1.0f)}});
         ColliderShape::Compound({{inner}});
       }},
      {"no triangles",
       [] {
         ColliderShape::TriangleMesh({{0, 0, 0}}, {});
       }},
      {"broken triangle",
       [] {
         // Indices come in threes; two of them leave a triangle unfinished.
         ColliderShape::TriangleMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1});
       }},
      {"index past the end",
       [] {
         // The index count is right here, but with two vertices the highest valid index is 1.
         ColliderShape::TriangleMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
       }},
  };
  for (const Case& c : cases) EXPECT_THROW(c.make(), std::invalid_argument) << c.what;
}

TEST(ColliderShape, DescribesItsForm) {
  const ColliderShape sphere = ColliderShape::Sphere(0.09f);
  EXPECT_EQ(sphere.GetKind(), ColliderShape::Kind::Sphere);
  EXPECT_EQ(sphere.Radius(), 0.09f);
  EXPECT_TRUE(sphere.Children().empty());
  EXPECT_TRUE(sphere.Vertices().empty());

  const ColliderShape box = ColliderShape::Box({0.4f, 0.02f, 0.1f});
  EXPECT_EQ(box.GetKind(), ColliderShape::Kind::Box);
  EXPECT_EQ(box.HalfExtents(), glm::vec3(0.4f, 0.02f, 0.1f));

  // The box's quaternion has length 2 on purpose: divided by its length it becomes (1, 0, 0, 0),
  // which is read back below.
  const ColliderShape paddle = ColliderShape::Compound(
      {{box, {0.5f, 0.0f, 0.0f}, glm::quat(2.0f, 0.0f, 0.0f, 0.0f)}, {sphere, {0.0f, 0.1f, 0.0f}}});
  ASSERT_EQ(paddle.Children().size(), 2u);
  EXPECT_EQ(paddle.Children()[0].position, glm::vec3(0.5f, 0.0f, 0.0f));
  EXPECT_EQ(paddle.Children()[0].rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));  // normalised
  EXPECT_EQ(paddle.Children()[1].shape.GetKind(), ColliderShape::Kind::Sphere);

  const ColliderShape mesh =
      ColliderShape::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
  EXPECT_EQ(mesh.GetKind(), ColliderShape::Kind::TriangleMesh);
  EXPECT_EQ(mesh.Vertices().size(), 3u);
  EXPECT_EQ(mesh.Indices().size(), 3u);
  // Copies share the triangles rather than duplicating them.
  const ColliderShape copy = mesh;
  EXPECT_EQ(copy.Vertices().data(), mesh.Vertices().data());
}

TEST(ColliderShape, InnerRadiusFitsInsideTheShape) {
  struct Case {
    ColliderShape shape;
    float radius;
  };
  // A box gives its smallest half extent (0.02), a compound the smallest value among its children
  // (0.1 from the box, not 0.3 from the sphere), and a mesh 0, as its surface has no thickness.
  const std::vector<Case> cases = {
      {ColliderShape::Sphere(0.09f), 0.09f},
      {ColliderShape::Box({0.4f, 0.02f, 0.1f}), 0.02f},
      {ColliderShape::Compound(
           {{ColliderShape::Sphere(0.3f)}, {ColliderShape::Box({0.2f, 0.1f, 0.2f})}}),
       0.1f},
      {ColliderShape::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}), 0.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shape.InnerRadius(), c.radius);
}

}  // namespace
}  // namespace bombo
