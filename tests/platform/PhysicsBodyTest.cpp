/*
 * Drives individual bodies through a PhysicsWorld and checks how they answer to materials, mass,
 * kinematic switches and teleports. The tests build a fresh world, create bodies from a BodyDesc,
 * advance in fixed steps and read pose and velocity back. Set calls show at once, while a Move
 * call on a kinematic body is carried out by the next Step, so the order of calls and steps
 * matters. The test owns its bodies, and except in the last test they are destroyed before their
 * world because they are declared after it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace bombo {
namespace {

// Fifty steps make one second, so the ten-step runs below last 0.2 s.
constexpr float kDt = 0.02f;

// Static, as no mass is set. The centre lies one half height (0.5) below zero, which puts the top
// face at y = 0, so a ball of radius 0.1 rests with its centre at y = 0.1.
std::unique_ptr<PhysicsBody> MakeFloor(PhysicsWorld& world) {
  BodyDesc desc;
  desc.shape = ColliderShape::Box({2.0f, 0.5f, 2.0f});
  desc.position = {0.0f, -0.5f, 0.0f};
  return world.CreateBody(desc);
}

// A mass of 0 makes the ball static instead of falling; the mass test relies on that.
std::unique_ptr<PhysicsBody> MakeBall(PhysicsWorld& world, glm::vec3 position, float mass = 0.05f) {
  BodyDesc desc;
  desc.shape = ColliderShape::Sphere(0.1f);
  desc.mass = mass;
  desc.position = position;
  // Without this a fast ball could pass through a thin body between two steps.
  desc.continuous = true;
  return world.CreateBody(desc);
}

void Simulate(PhysicsWorld& world, int steps) {
  for (int i = 0; i < steps; ++i) {
    world.Step(kDt);
    // Events are fetched and dropped, since these tests look only at poses and velocities.
    world.TakeEvents();
  }
}

// Whether a ball dropped from 1 m climbs back more than half way within 60 steps.
bool BouncesHigh(PhysicsWorld& world, PhysicsBody& ball) {
  // Height and velocity are both reset, so the helper can be called repeatedly on one ball
  // whatever its last bounce left. With radius 0.1, a centre at 1.1 leaves a fall of 1 m.
  ball.SetPosition({ball.Position().x, 1.1f, ball.Position().z});
  ball.SetLinearVelocity({0.0f, 0.0f, 0.0f});
  bool rising = false;
  float highest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    world.Step(kDt);
    if (ball.LinearVelocity().y > 0.0f) rising = true;
    // Heights count only once the ball has moved upwards; otherwise the starting height of 1.1
    // would pass for a bounce.
    if (rising) highest = std::max(highest, ball.Position().y);
  }
  // Half of the 1 m drop above the resting height of 0.1 is 0.6. An ideal bounce at 0.9 climbs
  // 0.81 m, to about 0.91; at 0 the ball stays near 0.1.
  return highest > 0.6f;
}

TEST(PhysicsBody, MaterialsAreSharedUntilABodyAsksForItsOwn) {
  PhysicsWorld world;
  auto floor = MakeFloor(world);
  auto left = MakeBall(world, {-1.0f, 1.1f, 0.0f});
  auto right = MakeBall(world, {1.0f, 1.1f, 0.0f});
  EXPECT_EQ(left->SharedMaterial(), world.DefaultMaterial());
  EXPECT_EQ(right->SharedMaterial(), world.DefaultMaterial());
  EXPECT_EQ(world.DefaultMaterial()->bounciness, 0.0f);
  EXPECT_EQ(world.DefaultMaterial()->friction, 0.5f);
  EXPECT_FALSE(BouncesHigh(world, *left));

  // Changing the shared material changes every user, the floor included.
  world.DefaultMaterial()->bounciness = 0.9f;
  EXPECT_TRUE(BouncesHigh(world, *left));
  EXPECT_TRUE(BouncesHigh(world, *right));

  // The floor and one ball go their own way; the other ball still follows the default.
  floor->UniqueMaterial().bounciness = 0.0f;
  PhysicsMaterial& own = left->UniqueMaterial();
  EXPECT_EQ(own.bounciness, 0.9f);  // a copy of what it used
  EXPECT_NE(left->SharedMaterial(), world.DefaultMaterial());
  EXPECT_EQ(&left->UniqueMaterial(), &own);  // asking again gives the same one
  own.bounciness = 0.0f;
  // This needs the floor at 0 as well: a contact uses the larger bounciness of the two, so a floor
  // still at 0.9 would throw the ball back up.
  EXPECT_FALSE(BouncesHigh(world, *left));
  EXPECT_TRUE(BouncesHigh(world, *right));
  EXPECT_EQ(world.DefaultMaterial()->bounciness, 0.9f);

  // Back to sharing: null means the default.
  left->SetSharedMaterial(nullptr);
  EXPECT_EQ(left->SharedMaterial(), world.DefaultMaterial());
  EXPECT_TRUE(BouncesHigh(world, *left));
}

TEST(PhysicsBody, MaterialGivenAtCreationIsShared) {
  PhysicsWorld world;
  auto rubber = std::make_shared<PhysicsMaterial>(PhysicsMaterial{0.9f, 0.8f});
  BodyDesc desc;
  desc.shape = ColliderShape::Sphere(0.1f);
  desc.mass = 1.0f;
  desc.material = rubber;
  auto a = world.CreateBody(desc);
  auto b = world.CreateBody(desc);
  EXPECT_EQ(a->SharedMaterial(), rubber);
  // Compares addresses, not values: both bodies refer to one material, so the friction changed
  // through rubber shows in each.
  EXPECT_EQ(&a->Material(), &b->Material());
  rubber->friction = 0.1f;
  EXPECT_EQ(b->Material().friction, 0.1f);
}

TEST(PhysicsBody, BallTurnedKinematicStopsMovesAndIsReleasedAtRest) {
  struct Case {
    glm::vec3 gravity;
  };
  // Without gravity the released ball can be compared exactly; with it, the fall proves that the
  // ball is simulated again.
  for (const Case& c : {Case{{0.0f, 0.0f, 0.0f}}, Case{{0.0f, -9.81f, 0.0f}}}) {
    SCOPED_TRACE(c.gravity.y);
    PhysicsWorld world;
    world.SetGravity(c.gravity);
    auto ball = MakeBall(world, {0.0f, 2.0f, 0.0f});
    ball->SetLinearVelocity({1.0f, 2.0f, 3.0f});
    ball->SetAngularVelocity({4.0f, 0.0f, 0.0f});
    Simulate(world, 5);

    ball->SetKinematic(true);
    EXPECT_TRUE(ball->IsKinematic());
    EXPECT_FALSE(ball->IsDynamic());
    // The velocities are cleared by the switch itself, before another step runs.
    EXPECT_EQ(ball->LinearVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(ball->AngularVelocity(), glm::vec3(0.0f));
    const glm::vec3 stopped = ball->Position();
    Simulate(world, 10);
    EXPECT_EQ(ball->Position(), stopped);

    const glm::vec3 spot{0.5f, 3.0f, -0.5f};
    // A teleport gives a kinematic body no velocity, unlike MovePosition in the next test, so
    // there is nothing to carry over on release.
    ball->SetPosition(spot);
    Simulate(world, 2);
    EXPECT_EQ(ball->Position(), spot);
    EXPECT_EQ(ball->LinearVelocity(), glm::vec3(0.0f));

    ball->SetKinematic(false);
    EXPECT_TRUE(ball->IsDynamic());
    EXPECT_EQ(ball->LinearVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(ball->AngularVelocity(), glm::vec3(0.0f));
    Simulate(world, 10);
    // At rest it stays exactly at rest; under gravity it falls from the new spot.
    const glm::vec3 expected = c.gravity * (10.0f * kDt);
    if (c.gravity == glm::vec3(0.0f)) {
      EXPECT_EQ(ball->LinearVelocity(), glm::vec3(0.0f));
      EXPECT_EQ(ball->Position(), spot);
    } else {
      EXPECT_NEAR(ball->LinearVelocity().y, expected.y, 1e-4f);
      // Velocity is updated before position, so n steps drop g dt^2 n(n + 1)/2. For ten steps the
      // factor is 55 and the drop about 0.216 m, from 3.0 to 2.784.
      EXPECT_NEAR(ball->Position().y, spot.y - 9.81f * kDt * kDt * 55.0f, 1e-4f);
      EXPECT_EQ(ball->Position().x, spot.x);
    }
  }
}

TEST(PhysicsBody, KinematicBodyReleasedAfterAMoveKeepsThatMovesVelocity) {
  PhysicsWorld world;
  world.SetGravity({0.0f, 0.0f, 0.0f});
  BodyDesc desc;
  desc.shape = ColliderShape::Sphere(0.1f);
  desc.mass = 1.0f;
  desc.kinematic = true;
  auto ball = world.CreateBody(desc);
  // Covering 0.04 m in one step of 0.02 s means 2 m/s, the velocity the body must report and keep
  // once released.
  ball->MovePosition({0.04f, 0.0f, 0.0f});
  EXPECT_EQ(ball->Position(), glm::vec3(0.0f));  // it gets there during the step
  world.Step(kDt);
  EXPECT_EQ(ball->Position(), glm::vec3(0.04f, 0.0f, 0.0f));
  EXPECT_EQ(ball->PreviousPosition(), glm::vec3(0.0f));
  EXPECT_NEAR(ball->LinearVelocity().x, 2.0f, 1e-4f);
  ball->SetKinematic(false);
  Simulate(world, 5);
  // Five more steps at 2 m/s add 0.2 m, ending at 0.24.
  EXPECT_NEAR(ball->Position().x, 0.04f + 2.0f * 5.0f * kDt, 1e-4f);
}

TEST(PhysicsBody, KeepsThePoseBeforeTheLastStepUntilTeleported) {
  PhysicsWorld world;
  auto ball = MakeBall(world, {0.0f, 5.0f, 0.0f});
  ball->SetAngularVelocity({0.0f, 2.0f, 0.0f});
  Simulate(world, 3);
  // Read just before the step, these must come back unchanged as the previous pose after it.
  const glm::vec3 before = ball->Position();
  const glm::quat turnedBefore = ball->Rotation();
  world.Step(kDt);
  EXPECT_EQ(ball->PreviousPosition(), before);
  EXPECT_EQ(ball->PreviousRotation(), turnedBefore);
  EXPECT_LT(ball->Position().y, before.y);
  // The dot product of two unit quaternions is the cosine of half the angle between them. One step
  // at 2 rad/s turns 0.04 rad, giving about 0.9998, so the limit proves the ball turned.
  EXPECT_LT(glm::dot(ball->Rotation(), turnedBefore), 0.99999f);

  const glm::quat quarter = glm::angleAxis(1.5708f, glm::vec3(1.0f, 0.0f, 0.0f));
  // A teleport overwrites the previous pose too, so anything blending the two poses does not show
  // the jump as motion.
  ball->SetPosition({1.0f, 2.0f, 3.0f});
  ball->SetRotation(quarter);
  EXPECT_EQ(ball->PreviousPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // ignored.
  EXPECT_NEAR(std::abs(glm::dot(ball->PreviousRotation(), quarter)), 1.0f, 1e-6f);
  EXPECT_NEAR(std::abs(glm::dot(ball->Rotation(), quarter)), 1.0f, 1e-6f);
}

TEST(PhysicsBody, StaticBodyKeepsTheRotationItWasGivenExactly) {
  PhysicsWorld world;
  BodyDesc desc;
  desc.shape = ColliderShape::Box({0.5f, 0.1f, 0.5f});
  const glm::quat tilt = glm::normalize(glm::quat(0.9f, 0.1f, 0.3f, -0.2f));
  desc.rotation = tilt;
  auto board = world.CreateBody(desc);
  // Compared without tolerance: converting the rotation to another form and back could alter its
  // last bits.
  EXPECT_EQ(board->Rotation(), tilt);
  const glm::quat other = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1.0f, 2.0f, 3.0f)));
  board->SetRotation(other);
  Simulate(world, 2);
  EXPECT_EQ(board->Rotation(), other);
}

TEST(PhysicsBody, MassDecidesBetweenStaticAndDynamic) {
  struct Case {
    float created;
    float changed;
    bool falls;
  };
  // Whatever its mass, a dynamic body falls at g.
  for (const Case& c : {Case{0.0f, 2.0f, true}, Case{1.0f, 0.0f, false}, Case{1.0f, 5.0f, true},
                        Case{5.0f, 0.01f, true}, Case{0.0f, 0.0f, false}}) {
    SCOPED_TRACE(testing::Message() << c.created << " -> " << c.changed);
    PhysicsWorld world;
    auto body = MakeBall(world, {0.0f, 5.0f, 0.0f}, c.created);
    EXPECT_EQ(body->IsDynamic(), c.created > 0.0f);
    // A body created with mass is already falling when its mass changes, so the case 1 -> 0 also
    // checks that becoming static takes that speed away.
    Simulate(world, 2);
    body->SetMass(c.changed);
    EXPECT_EQ(body->Mass(), c.changed);
    EXPECT_EQ(body->IsDynamic(), c.falls);
    const float start = body->Position().y;
    // Read after SetMass, so that the check below measures just the ten steps that follow: a gain
    // of 1.962 m/s at any mass above 0.
    const float speed = body->LinearVelocity().y;
    Simulate(world, 10);
    if (c.falls) {
      EXPECT_NEAR(body->LinearVelocity().y, speed - 9.81f * 10.0f * kDt, 1e-4f);
    } else {
      EXPECT_EQ(body->Position().y, start);
      EXPECT_EQ(body->LinearVelocity(), glm::vec3(0.0f));
    }
  }
}

TEST(PhysicsBody, MeshCollidersAreForStaticBodiesOnly) {
  PhysicsWorld world;
  BodyDesc desc;
  desc.shape = ColliderShape::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
  desc.mass = 1.0f;
  EXPECT_THROW(world.CreateBody(desc), std::invalid_argument);
  desc.mass = 0.0f;
  desc.kinematic = true;
  // Zero mass does not help: a kinematic mesh is refused as well.
  EXPECT_THROW(world.CreateBody(desc), std::invalid_argument);
  // A refused creation leaves no body behind in the world.
  EXPECT_EQ(world.BodyCount(), 0u);
  desc.kinematic = false;
  auto ground = world.CreateBody(desc);
  EXPECT_THROW(ground->SetKinematic(true), std::invalid_argument);
  EXPECT_THROW(ground->SetMass(1.0f), std::invalid_argument);
  // Refused changes leave the body as it was, still static.
  EXPECT_FALSE(ground->IsKinematic());
  EXPECT_EQ(ground->Mass(), 0.0f);
  EXPECT_EQ(world.BodyCount(), 1u);

  // A ball dropped on it comes to rest on its single triangle.
  auto ball = MakeBall(world, {0.2f, 0.5f, 0.2f});
  Simulate(world, 100);
  EXPECT_NEAR(ball->Position().y, 0.1f, 0.005f);
}

TEST(PhysicsBody, RejectsANegativeMass) {
  PhysicsWorld world;
  BodyDesc desc;
  desc.mass = -1.0f;
  EXPECT_THROW(world.CreateBody(desc), std::invalid_argument);
  desc.mass = 1.0f;
  auto body = world.CreateBody(desc);
  EXPECT_THROW(body->SetMass(-2.0f), std::invalid_argument);
  // The refused value must not replace the old mass.
  EXPECT_EQ(body->Mass(), 1.0f);
}

TEST(PhysicsBody, ReturnsTheUserItWasCreatedFor) {
  PhysicsWorld world;
  int owner = 0;
  BodyDesc desc;
  desc.user = &owner;
  auto body = world.CreateBody(desc);
  // The very pointer given in the description comes back.
  EXPECT_EQ(body->User(), &owner);
  EXPECT_FALSE(body->IsTrigger());
  EXPECT_TRUE(body->Enabled());
}

TEST(PhysicsBody, OutlivingItsWorldIsSafe) {
  // Declared outside the inner block so that the world is destroyed first, the reverse of the
  // other tests.
  std::unique_ptr<PhysicsBody> ball;
  {
    PhysicsWorld world;
    ball = MakeBall(world, {0.0f, 1.0f, 0.0f});
    Simulate(world, 2);
  }
  // Reading and moving it still work (the sanitizer build checks the memory), and so does
  // destroying it.
  EXPECT_LT(ball->Position().y, 1.0f);
  ball->SetPosition({0.0f, 2.0f, 0.0f});
  EXPECT_EQ(ball->Position(), glm::vec3(0.0f, 2.0f, 0.0f));
  ball->SetEnabled(false);
  ball.reset();
}

}  // namespace
}  // namespace bombo
