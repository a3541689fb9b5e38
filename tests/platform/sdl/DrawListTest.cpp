#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>
#include <vector>

#include "TestGame.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Visual.h"
#include "platform/sdl/DrawList.h"

// What the 3D view draws, gathered from a scene with no OpenGL.

namespace bombo {
namespace {

SceneObject& Thing(Scene& scene, std::string name, Visual::Mesh mesh, glm::vec3 at,
                   glm::vec4 color = glm::vec4(1.0f), glm::vec3 size = glm::vec3(0.1f)) {
  SceneObject& object = scene.Create(std::move(name));
  object.SetPosition(at);
  Visual& visual = object.AddVisual();
  visual.mesh = mesh;
  visual.size = size;
  visual.color = color;
  return object;
}

// The opaque meshes go mesh by mesh, each an instanced call; a round opaque sphere is a ball,
// traced per pixel, and a stretched one a mesh; the see-through things go back to front; a label
// on its own stands in the view at the height its object's scale gives it; nothing hidden, and
// nothing the view has no mesh for, is drawn. The instances lie in one buffer in that order.
TEST(DrawList, GathersEachThingWhereTheViewDrawsIt) {
  test::TestGame t;
  Scene& scene = t.Load([](Scene&) {});
  const glm::vec4 glass{0.8f, 0.9f, 1.0f, 0.3f};
  Thing(scene, "cylinder", Visual::Mesh::Cylinder, {0, 0, 0});
  Thing(scene, "near glass", Visual::Mesh::Box, {0, 0, 1}, glass);
  Thing(scene, "box", Visual::Mesh::Box, {1, 0, 0});
  Thing(scene, "egg", Visual::Mesh::Sphere, {2, 0, 0}, glm::vec4(1.0f), {0.1f, 0.2f, 0.1f});
  Thing(scene, "far glass", Visual::Mesh::Box, {0, 0, 3}, glass);
  Thing(scene, "ball", Visual::Mesh::Sphere, {3, 0, 0}).GetVisual()->label = "7";
  Thing(scene, "hidden", Visual::Mesh::Box, {4, 0, 0}).SetActive(false);
  SceneObject& sign = Thing(scene, "sign", Visual::Mesh::None, {5, 0, 0});
  sign.SetLocalScale(2.0f);
  sign.GetVisual()->label = "3";
  Thing(scene, "custom", Visual::Mesh::Custom, {6, 0, 0});
  SceneObject& under = Thing(scene, "under hidden", Visual::Mesh::Box, {7, 0, 0});
  under.SetParent(&Thing(scene, "hidden parent", Visual::Mesh::Box, {7, 0, 0}));
  under.Parent()->SetActive(false);

  std::vector<std::string> asked;
  DrawList list;
  list.Gather(scene, {0, 0, -5}, 0.0f, [&](std::string_view label) {
    asked.emplace_back(label);
    return label == "7" ? 11 : 12;
  });

  auto x = [](const MeshInstance& instance) { return instance.model[3].x; };
  auto z = [](const MeshInstance& instance) { return instance.model[3].z; };
  ASSERT_EQ(list.Opaque().size(), 3u);  // box, cylinder and the egg; nothing hidden or custom
  EXPECT_EQ(list.Opaque()[0].mesh, Visual::Mesh::Sphere);
  EXPECT_EQ(x(list.Opaque()[0].instance), 2.0f);
  EXPECT_EQ(list.Opaque()[1].mesh, Visual::Mesh::Box);
  EXPECT_EQ(list.Opaque()[2].mesh, Visual::Mesh::Cylinder);
  ASSERT_EQ(list.SeeThrough().size(), 2u);
  EXPECT_EQ(z(list.SeeThrough()[0].instance), 3.0f);  // the far pane first
  EXPECT_EQ(z(list.SeeThrough()[1].instance), 1.0f);
  EXPECT_GT(list.SeeThrough()[0].depth, list.SeeThrough()[1].depth);
  ASSERT_EQ(list.Balls().size(), 1u);
  EXPECT_EQ(x(list.Balls()[0]), 3.0f);
  EXPECT_EQ(list.Balls()[0].label, 11.0f);
  ASSERT_EQ(list.Billboards().size(), 1u);
  EXPECT_EQ(list.Billboards()[0].cell, 12);
  EXPECT_FLOAT_EQ(list.Billboards()[0].height, DrawList::kLabelHeight * 2.0f);
  EXPECT_EQ(asked, (std::vector<std::string>{"7", "3"}));

  std::vector<float> order;
  for (const MeshInstance& instance : list.Instances()) order.push_back(x(instance) + z(instance));
  EXPECT_EQ(order, (std::vector<float>{2, 1, 0, 3, 1, 3}));

  // Gathered again, the list holds this frame's things only.
  scene.Find("box")->SetActive(false);
  list.Gather(scene, {0, 0, -5}, 0.0f, [](std::string_view) { return 0; });
  EXPECT_EQ(list.Opaque().size(), 2u);
  EXPECT_EQ(list.Instances().size(), 5u);
}

// A glowing thing is a light facing the eye, its diameter its size across as its world scale
// makes it, and never a mesh, whatever mesh it names; hidden, it gives no light.
TEST(DrawList, AGlowIsALightNotAMesh) {
  test::TestGame t;
  Scene& scene = t.Load([](Scene&) {});
  const glm::vec4 gold{1.0f, 0.8f, 0.15f, 1.0f};
  SceneObject& holder = scene.Create("holder");
  holder.SetLocalScale(2.0f);
  SceneObject& light = holder.AddChild("light");
  light.SetLocalPosition({1, 2, 3});
  Visual& glow = light.AddVisual();
  glow.mesh = Visual::Mesh::Cylinder;
  glow.size = glm::vec3(0.1f);
  glow.color = gold;
  glow.glows = true;
  Thing(scene, "dark", Visual::Mesh::None, {0, 0, 0}).GetVisual()->glows = true;
  scene.Find("dark")->SetActive(false);

  DrawList list;
  list.Gather(scene, {0, 0, -5}, 0.0f, [](std::string_view) { return 0; });
  EXPECT_TRUE(list.Opaque().empty());
  EXPECT_TRUE(list.SeeThrough().empty());
  ASSERT_EQ(list.Glows().size(), 1u);
  EXPECT_FLOAT_EQ(list.Glows()[0].diameter, 0.2f);
  EXPECT_EQ(list.Glows()[0].color, gold);
  EXPECT_NEAR(glm::distance(list.Glows()[0].centre, light.Position()), 0.0f, 1e-5f);
}

TEST(DrawnMatrix, AFallingBodyIsDrawnBetweenItsLastTwoSteps) {
  test::TestGame t;
  Scene& scene = t.Load([](Scene&) {});
  SceneObject& ball = scene.Create("ball");
  ball.SetPosition({0, 1, 0});
  BodyDesc desc;
  desc.shape = ColliderShape::Sphere(0.05f);
  desc.mass = 1.0f;
  ball.AddBody(desc);
  t.driver.RunFrames(20);
  const glm::vec3 before = ball.Body()->PreviousPosition(), after = ball.Body()->Position();
  ASSERT_GT(before.y - after.y, 1e-3f);
  auto at = [&](float f) { return glm::vec3(DrawList::DrawnMatrix(ball, glm::mat4(1.0f), f)[3]); };
  EXPECT_NEAR(at(0.0f).y, before.y, 1e-5f);
  EXPECT_NEAR(at(1.0f).y, after.y, 1e-5f);
  EXPECT_NEAR(at(0.5f).y, (before.y + after.y) / 2, 1e-5f);
}

// A scene's objects are made and placed before its first frame, which is drawn a fraction of a
// step on: each is drawn where it was placed, not on its way from where it was made. A move in
// a later step is drawn between its two poses.
TEST(DrawnMatrix, AnObjectMadeSinceTheLastStepIsDrawnWhereItWasPlaced) {
  test::TestGame t;
  Scene& scene = t.Load([](Scene&) {});
  t.driver.RunFor(0.1);
  SceneObject& camera = scene.Create("Camara");
  camera.SetPosition({0.75f, 0.0f, -3.5f});
  auto at = [&](float f) { return glm::vec3(camera.DrawnWorldMatrix(f)[3]); };
  for (float f : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(f);
    EXPECT_NEAR(at(f).x, 0.75f, 1e-6f);
    EXPECT_NEAR(at(f).z, -3.5f, 1e-6f);
  }
  t.driver.RunFor(0.1);
  camera.SetPosition({1.75f, 0.0f, -3.5f});
  EXPECT_NEAR(at(0.0f).x, 0.75f, 1e-6f);
  EXPECT_NEAR(at(0.5f).x, 1.25f, 1e-6f);
  EXPECT_NEAR(at(1.0f).x, 1.75f, 1e-6f);
}

TEST(DrawnMatrix, AnObjectWithoutABodyIsDrawnWhereItsParentIsDrawn) {
  test::TestGame t;
  Scene& scene = t.Load([](Scene&) {});
  SceneObject& arm = scene.Create("arm");
  arm.SetPosition({1, 0, 0});
  arm.SetLocalScale(2.0f);
  SceneObject& hand = arm.AddChild("hand");
  hand.SetLocalPosition({0, 1, 0});
  const glm::mat4 parent = glm::translate(glm::mat4(1.0f), {5, 0, 0});
  const glm::mat4 drawn = DrawList::DrawnMatrix(hand, parent, 0.5f);
  EXPECT_NEAR(drawn[3].x, 5.0f, 1e-6f);
  EXPECT_NEAR(drawn[3].y, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace bombo
