#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace bombo {
namespace {

constexpr float kDt = 0.02f;

std::unique_ptr<PhysicsBody> MakeBox(PhysicsWorld& world, glm::vec3 position, glm::vec3 half,
                                     bool trigger = false) {
  BodyDesc desc;
  desc.shape = ColliderShape::Box(half);
  desc.position = position;
  desc.trigger = trigger;
  return world.CreateBody(desc);
}

// A static 4 m x 4 m slab whose top face is at y = 0.
std::unique_ptr<PhysicsBody> MakeFloor(PhysicsWorld& world) {
  return MakeBox(world, {0.0f, -0.5f, 0.0f}, {2.0f, 0.5f, 2.0f});
}

std::unique_ptr<PhysicsBody> MakeBall(PhysicsWorld& world, glm::vec3 position, float radius = 0.1f,
                                      bool continuous = false) {
  BodyDesc desc;
  desc.shape = ColliderShape::Sphere(radius);
  desc.mass = 0.05f;
  desc.position = position;
  desc.continuous = continuous;
  return world.CreateBody(desc);
}

std::unique_ptr<PhysicsBody> MakeMarker(PhysicsWorld& world, glm::vec3 position) {
  BodyDesc desc;
  desc.shape = ColliderShape::Box({0.05f, 0.05f, 0.05f});
  desc.kinematic = true;
  desc.position = position;
  return world.CreateBody(desc);
}

int CountEvents(const std::vector<ContactEvent>& events, ContactEvent::Kind kind,
                const PhysicsBody& a, const PhysicsBody& b) {
  int count = 0;
  for (const ContactEvent& event : events)
    if (event.kind == kind && event.a == &a && event.b == &b) ++count;
  return count;
}

// Steps `steps` times and gathers every event on the way.
std::vector<ContactEvent> Simulate(PhysicsWorld& world, int steps) {
  std::vector<ContactEvent> all;
  for (int i = 0; i < steps; ++i) {
    world.Step(kDt);
    for (const ContactEvent& event : world.TakeEvents()) all.push_back(event);
  }
  return all;
}

TEST(PhysicsWorld, DroppedSphereFallsUnderGravityAndRestsOnStaticBox) {
  PhysicsWorld world;
  EXPECT_EQ(world.Gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
  auto floor = MakeFloor(world);
  auto ball = MakeBall(world, {0.3f, 1.0f, -0.2f});
  EXPECT_EQ(world.BodyCount(), 2u);

  // Free fall, integrated velocity first: after n steps it has dropped g dt^2 n (n + 1) / 2.
  Simulate(world, 10);
  EXPECT_NEAR(ball->Position().y, 1.0f - 9.81f * kDt * kDt * 55.0f, 1e-4f);
  EXPECT_NEAR(ball->LinearVelocity().y, -9.81f * kDt * 10.0f, 1e-4f);

  Simulate(world, 140);
  EXPECT_NEAR(ball->Position().y, 0.1f, 0.005f);
  EXPECT_NEAR(ball->Position().x, 0.3f, 1e-3f);
  EXPECT_LT(glm::length(ball->LinearVelocity()), 0.01f);
  EXPECT_EQ(floor->Position(), glm::vec3(0.0f, -0.5f, 0.0f));
}

// A racked ball at rest sleeps and costs the solver nothing; the floor going from under it (the
// trapdoor) wakes it, and so does a teleport. Bodies not allowed to sleep never do.
TEST(PhysicsWorld, ABodyAllowedToSleepSleepsAtRestAndWakesWhenItsFloorGoes) {
  PhysicsWorld world;
  auto floor = MakeFloor(world);
  auto sleeper = MakeBall(world, {-0.5f, 0.1f, 0.0f});
  auto awake = MakeBall(world, {0.5f, 0.1f, 0.0f});
  sleeper->SetSleepAllowed(true);
  for (int i = 0; i < 200; ++i) world.Step(kDt);  // 4 s at rest
  EXPECT_TRUE(sleeper->Sleeping());
  EXPECT_FALSE(awake->Sleeping());

  floor->SetEnabled(false);
  for (int i = 0; i < 25; ++i) world.Step(kDt);
  EXPECT_LT(sleeper->Position().y, -0.5f);
  EXPECT_LT(awake->Position().y, -0.5f);

  floor->SetEnabled(true);
  sleeper->SetPosition({-0.5f, 0.1f, 0.0f});
  sleeper->SetLinearVelocity(glm::vec3(0.0f));
  for (int i = 0; i < 200; ++i) world.Step(kDt);
  ASSERT_TRUE(sleeper->Sleeping());
  sleeper->SetPosition({-0.5f, 1.0f, 0.0f});
  world.Step(kDt);
  EXPECT_FALSE(sleeper->Sleeping());
  EXPECT_LT(sleeper->Position().y, 1.0f);
}

std::unique_ptr<PhysicsBody> MakeTube(PhysicsWorld& world) {
  BodyDesc desc;
  // A shell of radius 0.5 m, 4 cm thick, open between 65 and 115 degrees (at the top).
  desc.shape = ColliderShape::Tube(0.5f, 0.04f, 0.2f, glm::radians(65.0f), glm::radians(115.0f));
  return world.CreateBody(desc);
}

// A ball lies on the inside of a round shell exactly at the shell, a ball thrown at it at 5 m/s
// stops at its face without sinking in, a ball thrown at it from outside bounces off its outer
// face, and a ball dropped through the opening falls inside. Each has a slice of the tube's length
// to itself.
TEST(PhysicsWorld, ATubeHoldsBallsOnEitherFaceAndLetsThemThroughItsOpening) {
  PhysicsWorld world;
  auto tube = MakeTube(world);
  auto lying = MakeBall(world, {0.0f, -0.40f, -0.15f}, 0.04f, true);
  auto thrown = MakeBall(world, {0.0f, 0.0f, -0.05f}, 0.04f, true);
  thrown->SetLinearVelocity({5.0f, -1.0f, 0.0f});
  auto outside = MakeBall(world, {0.9f, 0.0f, 0.05f}, 0.04f, true);
  outside->SetLinearVelocity({-5.0f, 0.0f, 0.0f});
  auto dropped = MakeBall(world, {0.0f, 0.70f, 0.15f}, 0.04f, true);
  float deepest = 0.0f, closest = 1.0f;
  for (int i = 0; i < 150; ++i) {
    world.Step(kDt);
    for (const PhysicsBody* ball : {lying.get(), thrown.get(), dropped.get()}) {
      const float r = std::hypot(ball->Position().x, ball->Position().y);
      const bool inOpening = ball->Position().y > 0.4f;
      if (r < 0.5f && !inOpening) deepest = std::max(deepest, r + 0.04f - 0.5f);
    }
    if (outside->Position().y > -0.3f)  // until it falls past the tube
      closest = std::min(closest, std::hypot(outside->Position().x, outside->Position().y));
  }
  EXPECT_NEAR(lying->Position().y, -0.46f, 0.002f);
  // A contact holds for one step; at 5 m/s a ball covers 10 cm of a wall that curves away 1 cm
  // over it, which the next step's contact takes back.
  EXPECT_LT(deepest, 0.01f) << "a ball sank into the shell";
  EXPECT_GT(closest, 0.577f) << "the ball outside sank into the outer face";
  EXPECT_LT(closest, 0.60f) << "the ball outside never reached the outer face";
  EXPECT_NEAR(dropped->Position().y, -0.46f, 0.002f);  // fell in through the opening
}

TEST(PhysicsWorld, GravityIsSettable) {
  struct Case {
    glm::vec3 gravity;
  };
  for (const Case& c : {Case{{0.0f, -1.0f, 0.0f}}, Case{{2.0f, 0.0f, -3.0f}}, Case{{0, 0, 0}}}) {
    PhysicsWorld world;
    world.SetGravity(c.gravity);
    auto ball = MakeBall(world, {0.0f, 5.0f, 0.0f});
    Simulate(world, 10);
    const glm::vec3 expected = c.gravity * (10.0f * kDt);
    EXPECT_NEAR(ball->LinearVelocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(ball->LinearVelocity().y, expected.y, 1e-4f);
    EXPECT_NEAR(ball->LinearVelocity().z, expected.z, 1e-4f);
  }
}

TEST(PhysicsWorld, TriggerEnabledAroundAResidentBallReportsItOnceOnTheNextStep) {
  PhysicsWorld world;
  world.SetGravity({0.0f, 0.0f, 0.0f});
  auto ball = MakeBall(world, {0.0f, 0.0f, 0.0f});
  auto trigger = MakeBox(world, {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, true);
  trigger->SetEnabled(false);
  EXPECT_FALSE(trigger->Enabled());
  EXPECT_TRUE(Simulate(world, 5).empty());

  trigger->SetEnabled(true);
  world.Step(kDt);
  const auto events = world.TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, ContactEvent::Kind::TriggerEnter);
  EXPECT_EQ(events[0].a, trigger.get());
  EXPECT_EQ(events[0].b, ball.get());
  EXPECT_TRUE(trigger->IsTrigger());

  // Staying inside is not entering again; the trigger did not push the ball either.
  EXPECT_TRUE(Simulate(world, 50).empty());
  EXPECT_EQ(ball->Position(), glm::vec3(0.0f));

  // Switched off and on again, the trigger sees the ball arrive anew.
  trigger->SetEnabled(false);
  EXPECT_TRUE(Simulate(world, 3).empty());
  trigger->SetEnabled(true);
  EXPECT_EQ(CountEvents(Simulate(world, 3), ContactEvent::Kind::TriggerEnter, *trigger, *ball), 1);
}

TEST(PhysicsWorld, BodiesCrossingATriggerEnterOncePerPassageUnlessItIsDisabled) {
  struct Case {
    bool kinematic;
    bool enabled;
    int enters;
  };
  for (const Case& c :
       {Case{true, true, 3}, Case{true, false, 0}, Case{false, true, 3}, Case{false, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "kinematic " << c.kinematic << " enabled " << c.enabled);
    PhysicsWorld world;
    world.SetGravity({0.0f, 0.0f, 0.0f});
    auto trigger = MakeBox(world, {0.0f, 0.0f, 0.0f}, {0.25f, 0.25f, 0.25f}, true);
    trigger->SetEnabled(c.enabled);
    auto mover = c.kinematic ? MakeMarker(world, {-1.0f, 0.0f, 0.0f})
                             : MakeBall(world, {-1.0f, 0.0f, 0.0f}, 0.05f);
    std::vector<ContactEvent> events;
    for (int passage = 0; passage < 3; ++passage) {
      mover->SetPosition({-1.0f, 0.0f, 0.0f});
      if (!c.kinematic) mover->SetLinearVelocity({2.5f, 0.0f, 0.0f});
      for (int i = 1; i <= 40; ++i) {
        if (c.kinematic) mover->MovePosition({-1.0f + 0.05f * static_cast<float>(i), 0.0f, 0.0f});
        world.Step(kDt);
        for (const ContactEvent& event : world.TakeEvents()) events.push_back(event);
      }
      EXPECT_NEAR(mover->Position().x, 1.0f, 1e-4f);
    }
    EXPECT_EQ(static_cast<int>(events.size()), c.enters);
    EXPECT_EQ(CountEvents(events, ContactEvent::Kind::TriggerEnter, *trigger, *mover), c.enters);
    // The trigger pushed nothing.
    if (!c.kinematic) {
      EXPECT_EQ(mover->LinearVelocity(), glm::vec3(2.5f, 0.0f, 0.0f));
    }
  }
}

TEST(PhysicsWorld, StaticAndKinematicBodiesNeverTouchEachOther) {
  PhysicsWorld world;
  world.SetGravity({0.0f, 0.0f, 0.0f});
  // Everything overlaps everything at the origin.
  auto wall = MakeBox(world, {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
  auto otherWall = MakeBox(world, {0.1f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
  auto trigger = MakeBox(world, {0.0f, 0.1f, 0.0f}, {0.5f, 0.5f, 0.5f}, true);
  auto marker = MakeMarker(world, {0.0f, 0.0f, 0.1f});
  auto otherMarker = MakeMarker(world, {0.0f, 0.0f, 0.0f});
  const auto events = Simulate(world, 5);
  // Only the kinematic markers enter the trigger; the walls meet nothing, the markers pass
  // through the walls and each other.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(CountEvents(events, ContactEvent::Kind::TriggerEnter, *trigger, *marker), 1);
  EXPECT_EQ(CountEvents(events, ContactEvent::Kind::TriggerEnter, *trigger, *otherMarker), 1);
}

TEST(PhysicsWorld, CollisionEnterFiresOnceOnFirstContactAndAgainAfterSeparating) {
  PhysicsWorld world;
  auto floor = MakeFloor(world);
  auto ball = MakeBall(world, {0.0f, 0.5f, 0.0f});
  auto events = Simulate(world, 200);
  ASSERT_EQ(events.size(), 1u);
  // The older body comes first.
  EXPECT_EQ(CountEvents(events, ContactEvent::Kind::CollisionEnter, *floor, *ball), 1);

  ball->SetPosition({0.0f, 0.5f, 0.0f});
  events = Simulate(world, 200);
  EXPECT_EQ(CountEvents(events, ContactEvent::Kind::CollisionEnter, *floor, *ball), 1);
  EXPECT_EQ(events.size(), 1u);
}

TEST(PhysicsWorld, OnlyBodiesWithinAMillimetreOfEachOtherAreTouching) {
  struct Case {
    float gap;
    bool touching;
  };
  for (const Case& c : {Case{-0.002f, true}, Case{0.0005f, true}, Case{0.0025f, false}}) {
    SCOPED_TRACE(c.gap);
    PhysicsWorld world;
    world.SetGravity({0.0f, 0.0f, 0.0f});
    auto floor = MakeFloor(world);
    auto ball = MakeBall(world, {0.0f, 0.1f + c.gap, 0.0f});
    const auto events = Simulate(world, 3);
    EXPECT_EQ(CountEvents(events, ContactEvent::Kind::CollisionEnter, *floor, *ball),
              c.touching ? 1 : 0);
  }
}

TEST(PhysicsWorld, EventsOfAStepFollowTheBodiesCreationOrder) {
  PhysicsWorld world;
  world.SetGravity({0.0f, 0.0f, 0.0f});
  auto first = MakeBall(world, {0.6f, 0.0f, 0.0f});
  auto trigger = MakeBox(world, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
  auto second = MakeBall(world, {-0.6f, 0.0f, 0.0f});
  auto third = MakeBall(world, {0.0f, 0.0f, 0.0f});
  auto touchingThird = MakeBall(world, {0.0f, 0.19f, 0.0f});
  world.Step(kDt);
  const auto events = world.TakeEvents();
  ASSERT_EQ(events.size(), 5u);
  auto expect = [&](std::size_t i, ContactEvent::Kind kind, const PhysicsBody& a,
                    const PhysicsBody& b) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].kind, kind);
    EXPECT_EQ(events[i].a, &a);
    EXPECT_EQ(events[i].b, &b);
  };
  expect(0, ContactEvent::Kind::TriggerEnter, *trigger, *first);
  expect(1, ContactEvent::Kind::TriggerEnter, *trigger, *second);
  expect(2, ContactEvent::Kind::TriggerEnter, *trigger, *third);
  expect(3, ContactEvent::Kind::TriggerEnter, *trigger, *touchingThird);
  expect(4, ContactEvent::Kind::CollisionEnter, *third, *touchingThird);
}

// Two horizontal blades on a hub at the origin, along the x axis.
std::unique_ptr<PhysicsBody> MakePaddle(PhysicsWorld& world) {
  const ColliderShape blade = ColliderShape::Box({0.4f, 0.02f, 0.1f});
  BodyDesc desc;
  desc.shape = ColliderShape::Compound({{blade, {0.45f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0)},
                                        {blade, {-0.45f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0)}});
  desc.kinematic = true;
  return world.CreateBody(desc);
}

TEST(PhysicsWorld, KinematicPaddleTurnedByMoveRotationPushesABallLyingOnIt) {
  struct Case {
    float spin;  // radians per second about z
  };
  for (const Case& c : {Case{0.0f}, Case{3.0f}}) {
    SCOPED_TRACE(c.spin);
    PhysicsWorld world;
    auto paddle = MakePaddle(world);
    auto ball = MakeBall(world, {0.6f, 0.12f, 0.0f});
    Simulate(world, 30);  // the ball settles on the blade
    ASSERT_NEAR(ball->Position().y, 0.12f, 0.005f);
    ASSERT_LT(glm::length(ball->LinearVelocity()), 0.01f);

    float angle = 0.0f;
    for (int i = 0; i < 5; ++i) {
      angle += c.spin * kDt;
      paddle->MoveRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
      world.Step(kDt);
    }
    EXPECT_NEAR(paddle->AngularVelocity().z, c.spin, 1e-3f);
    EXPECT_EQ(paddle->Position(), glm::vec3(0.0f));
    // The rising blade carries the ball up at the speed of the blade under it.
    const float bladeSpeed = c.spin * 0.6f;
    EXPECT_NEAR(ball->LinearVelocity().y, bladeSpeed, 0.2f * bladeSpeed + 0.01f);
    EXPECT_GT(ball->Position().y, 0.115f + 0.5f * bladeSpeed * 5.0f * kDt);
  }
}

// A box with a floor, four walls and a lid, twelve balls and a paddle turning inside.
struct Tumbler {
  explicit Tumbler(PhysicsWorld& world) {
    const float size = 0.8f;
    const float t = 0.05f;
    statics.push_back(MakeBox(world, {0.0f, -size - t, 0.0f}, {size, t, size}));
    statics.push_back(MakeBox(world, {0.0f, size + t, 0.0f}, {size, t, size}));
    statics.push_back(MakeBox(world, {-size - t, 0.0f, 0.0f}, {t, size, size}));
    statics.push_back(MakeBox(world, {size + t, 0.0f, 0.0f}, {t, size, size}));
    statics.push_back(MakeBox(world, {0.0f, 0.0f, -size - t}, {size, size, t}));
    statics.push_back(MakeBox(world, {0.0f, 0.0f, size + t}, {size, size, t}));
    paddle = MakePaddle(world);
    for (int i = 0; i < 12; ++i) {
      const float x = -0.5f + 0.33f * static_cast<float>(i % 4);
      const float z = -0.3f + 0.3f * static_cast<float>(i / 4);
      balls.push_back(MakeBall(world, {x, 0.4f, z}, 0.09f, true));
      balls.back()->UniqueMaterial().bounciness = 0.1f * static_cast<float>(i % 5);
    }
  }
  void Step(PhysicsWorld& world, int step) {
    paddle->MoveRotation(
        glm::angleAxis(6.2832f * kDt * static_cast<float>(step), glm::vec3(0, 0, 1)));
    world.Step(kDt);
  }
  std::vector<std::unique_ptr<PhysicsBody>> statics;
  std::unique_ptr<PhysicsBody> paddle;
  std::vector<std::unique_ptr<PhysicsBody>> balls;
};

TEST(PhysicsWorld, TwoWorldsBuiltAndSteppedAlikeGiveBitIdenticalTrajectories) {
  PhysicsWorld worldA;
  Tumbler a(worldA);
  PhysicsWorld worldB;
  Tumbler b(worldB);
  std::vector<glm::vec3> start;
  for (const auto& ball : a.balls) start.push_back(ball->Position());

  std::size_t eventsSeen = 0;
  for (int step = 1; step <= 500; ++step) {
    a.Step(worldA, step);
    b.Step(worldB, step);
    const auto eventsA = worldA.TakeEvents();
    const auto eventsB = worldB.TakeEvents();
    ASSERT_EQ(eventsA.size(), eventsB.size()) << "step " << step;
    eventsSeen += eventsA.size();
  }
  float travelled = 0.0f;
  for (std::size_t i = 0; i < a.balls.size(); ++i) {
    const glm::vec3 pa = a.balls[i]->Position();
    const glm::vec3 pb = b.balls[i]->Position();
    const glm::quat ra = a.balls[i]->Rotation();
    const glm::quat rb = b.balls[i]->Rotation();
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(pa[k]), std::bit_cast<std::uint32_t>(pb[k]))
          << "ball " << i << " axis " << k;
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(ra[k]), std::bit_cast<std::uint32_t>(rb[k]))
          << "ball " << i << " rotation " << k;
    travelled += glm::length(pa - start[i]);
  }
  // The balls were really stirred: there was something to tell apart.
  EXPECT_GT(travelled, 1.0f);
  EXPECT_GT(eventsSeen, 12u);
}

TEST(PhysicsWorld, ContinuousBallThrownAtAThinWallDoesNotPassThrough) {
  struct Case {
    bool continuous;
    bool passes;
  };
  for (const Case& c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.continuous);
    PhysicsWorld world;
    world.SetGravity({0.0f, 0.0f, 0.0f});
    auto wall = MakeBox(world, {0.0f, 0.0f, 0.0f}, {0.01f, 1.0f, 1.0f});
    auto ball = MakeBall(world, {-1.5f, 0.0f, 0.0f}, 0.1f, c.continuous);
    EXPECT_EQ(ball->IsContinuous(), c.continuous);
    ball->SetLinearVelocity({60.0f, 0.0f, 0.0f});
    float furthest = -1.5f;
    for (int i = 0; i < 20; ++i) {
      world.Step(kDt);
      furthest = std::max(furthest, ball->Position().x);
    }
    if (c.passes) {
      EXPECT_GT(furthest, 1.0f);
    } else {
      EXPECT_LT(furthest, -0.01f - 0.1f + 0.02f);
      EXPECT_LE(ball->LinearVelocity().x, 0.0f);
    }
  }
}

// The highest the ball's centre climbs after its first bounce off the floor.
float Rebound(float ballBounciness, float floorBounciness) {
  PhysicsWorld world;
  auto floor = MakeFloor(world);
  floor->UniqueMaterial().bounciness = floorBounciness;
  auto ball = MakeBall(world, {0.0f, 1.1f, 0.0f});
  ball->UniqueMaterial().bounciness = ballBounciness;
  bool bounced = false;
  float highest = 0.0f;
  for (int i = 0; i < 80; ++i) {
    world.Step(kDt);
    if (ball->LinearVelocity().y > 0.0f) bounced = true;
    if (bounced) highest = std::max(highest, ball->Position().y);
  }
  return std::max(0.0f, highest - 0.1f);  // above the resting height
}

TEST(PhysicsWorld, BouncinessIsTheLargerOfTheTwoMaterials) {
  struct Case {
    float ball;
    float floor;
    float least;
    float most;
  };
  // Dropped from 1 m: an ideal bounce of restitution e climbs back e^2 metres.
  for (const Case& c :
       {Case{0.9f, 0.0f, 0.7f, 0.9f}, Case{0.0f, 0.9f, 0.7f, 0.9f}, Case{0.5f, 0.9f, 0.7f, 0.9f},
        Case{0.5f, 0.0f, 0.15f, 0.35f}, Case{0.0f, 0.0f, 0.0f, 0.02f}}) {
    SCOPED_TRACE(testing::Message() << "ball " << c.ball << " floor " << c.floor);
    const float rebound = Rebound(c.ball, c.floor);
    EXPECT_GE(rebound, c.least);
    EXPECT_LE(rebound, c.most);
  }
}

TEST(PhysicsWorld, DestroyingABodyDropsItsPendingEventsAndContacts) {
  PhysicsWorld world;
  world.SetGravity({0.0f, 0.0f, 0.0f});
  auto trigger = MakeBox(world, {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, true);
  auto ball = MakeBall(world, {0.0f, 0.0f, 0.0f});
  auto keeper = MakeBall(world, {0.3f, 0.0f, 0.0f});
  world.Step(kDt);
  ball.reset();  // between the step and the events
  EXPECT_EQ(world.BodyCount(), 2u);
  auto events = world.TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].b, keeper.get());

  // A new ball in the same place is new to the trigger, wherever it was allocated.
  auto newcomer = MakeBall(world, {0.0f, 0.0f, 0.0f});
  events = Simulate(world, 3);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(CountEvents(events, ContactEvent::Kind::TriggerEnter, *trigger, *newcomer), 1);

  // The trigger going first leaves nothing pointing at it either.
  keeper->SetPosition({2.0f, 0.0f, 0.0f});
  world.Step(kDt);
  keeper->SetPosition({0.3f, 0.0f, 0.0f});
  world.Step(kDt);
  trigger.reset();
  EXPECT_TRUE(world.TakeEvents().empty());
  EXPECT_TRUE(Simulate(world, 3).empty());
  EXPECT_EQ(world.BodyCount(), 2u);
}

TEST(PhysicsWorld, DisablingABodyBetweenStepAndEventsDropsItsEvents) {
  PhysicsWorld world;
  auto floor = MakeFloor(world);
  auto ball = MakeBall(world, {0.0f, 0.099f, 0.0f});
  world.Step(kDt);
  ball->SetEnabled(false);
  EXPECT_TRUE(world.TakeEvents().empty());
  // Out of the simulation the ball neither falls nor touches.
  const glm::vec3 parked = ball->Position();
  EXPECT_TRUE(Simulate(world, 10).empty());
  EXPECT_EQ(ball->Position(), parked);
  ball->SetEnabled(true);
  EXPECT_EQ(CountEvents(Simulate(world, 3), ContactEvent::Kind::CollisionEnter, *floor, *ball), 1);
}

}  // namespace
}  // namespace bombo
