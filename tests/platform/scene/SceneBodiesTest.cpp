/*
 * Runs small scenes with physics and checks that objects and their bodies agree when a parent
 * moves, when an object is hidden, and when a trigger closes itself on the first ball to enter. A
 * test builds its scene through Load, lets the driver run frames, then compares positions or
 * recorded entries with worked values.
 */
#include <gtest/gtest.h>

#include "TestGame.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace bombo {
namespace {

// Counts the bodies that enter its trigger.
struct Gate : Component {
  void OnTriggerEnter(SceneObject& other) override { entered.push_back(other.Name()); }
  std::vector<std::string> entered;
};

SceneObject& Ball(Scene& scene, std::string name, glm::vec3 at) {
  SceneObject& ball = scene.Create(std::move(name));
  ball.SetPosition(at);
  BodyDesc desc;
  desc.shape = ColliderShape::Sphere(0.05f);
  desc.mass = 1.0f;
  ball.AddBody(desc);
  return ball;
}

TEST(SceneBodies, AKinematicBodyUnderAMovingParentFollowsIt) {
  test::TestGame t;
  Scene& scene = t.Load([](Scene&) {});
  SceneObject& arm = scene.Create("arm");
  SceneObject& hand = arm.AddChild("hand");
  hand.SetLocalPosition({1, 0, 0});
  BodyDesc desc;
  desc.shape = ColliderShape::Box({0.1f, 0.1f, 0.1f});
  desc.kinematic = true;
  hand.AddBody(desc);
  for (int i = 0; i < 30; ++i) {
    arm.SetLocalPosition(arm.LocalPosition() + glm::vec3(0, 0.01f, 0));
    t.driver.Frame();
  }
  const glm::vec3 body = hand.Body()->Position();
  EXPECT_NEAR(body.x, hand.Position().x, 1e-4f);
  EXPECT_NEAR(body.y, hand.Position().y, 1e-4f);
  // Thirty frames of 0.01 make 0.30; without this check the two above would also pass if neither
  // the hand nor its body had moved.
  EXPECT_NEAR(hand.Position().y, 0.30f, 1e-4f);
}

TEST(SceneBodies, HidingTakesCollidersOutAndShowingPutsThemBack) {
  test::TestGame t;
  Scene& scene = t.Load([](Scene& s) {
    SceneObject& floor = s.Create("floor");
    BodyDesc desc;
    desc.shape = ColliderShape::Box({1.0f, 0.05f, 1.0f});
    floor.AddBody(desc);
  });
  SceneObject& ball = Ball(scene, "ball", {0, 0.3f, 0});
  t.driver.RunFor(1.0);
  // The box takes half sizes, so the floor's top is at 0.05 and a ball of radius 0.05 rests with
  // its centre at 0.10.
  EXPECT_NEAR(ball.Position().y, 0.10f, 0.01f);  // resting on the floor
  scene.Find("floor")->SetActive(false);
  EXPECT_FALSE(scene.Find("floor")->Body()->Enabled());
  t.driver.RunFor(0.3);
  EXPECT_LT(ball.Position().y, 0.0f);  // fell through where the floor was
  ball.SetActive(false);
  // The ball is still falling when hidden, so an exact match later shows that its speed no longer
  // carries it.
  const glm::vec3 hidden = ball.Position();
  t.driver.RunFor(0.5);
  EXPECT_EQ(ball.Position(), hidden);  // a hidden body does not move
}

TEST(SceneBodies, ATriggerTakesOnlyTheNearestOfBallsThatEnterTogetherWhenItClosesOnTheFirst) {
  test::TestGame t;
  Gate* gate = nullptr;
  Scene& scene = t.Load([&](Scene& s) {
    SceneObject& trigger = s.Create("gate");
    BodyDesc desc;
    desc.trigger = true;
    desc.shape = ColliderShape::Box({0.5f, 0.5f, 0.5f});
    trigger.AddBody(desc);
    // Closed while the balls are placed inside it, so that opening it later makes both enter
    // together.
    trigger.SetColliderEnabled(false);
    struct Closing : Gate {
      void OnTriggerEnter(SceneObject& other) override {
        Gate::OnTriggerEnter(other);
        Object().SetColliderEnabled(false);
      }
    };
    gate = &trigger.AddComponent<Closing>();
  });
  // Without gravity the balls stay 0.3 and 0.05 from the centre, both within the half size of 0.5.
  scene.Physics().SetGravity(glm::vec3(0.0f));
  // Made far first, near last: the order of making must not decide.
  Ball(scene, "far", {0.3f, 0, 0});
  Ball(scene, "near", {0.05f, 0, 0});
  t.driver.Frame();
  EXPECT_TRUE(gate->entered.empty());  // a disabled trigger reports nothing
  scene.Find("gate")->SetColliderEnabled(true);
  t.driver.RunFor(0.2);
  EXPECT_EQ(gate->entered, std::vector<std::string>{"near"});
}

}  // namespace
}  // namespace bombo
