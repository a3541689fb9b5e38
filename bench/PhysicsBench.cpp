#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace bombo {
namespace {

// The draw machine: a closed drum of radius 1 m and depth 0.5 m around the z axis, 25 balls, and
// two paddle sets of three blades turning once a second in opposite directions.
constexpr float kDt = 0.02f;
constexpr float kDrumRadius = 1.0f;
constexpr float kDrumHalfDepth = 0.25f;
constexpr int kDrumSides = 24;
// Thick walls: a ball squeezed into one by a blade comes back out on the inside.
constexpr float kWallHalfThickness = 0.05f;
constexpr int kBalls = 25;
constexpr float kBallRadius = 0.09f;
constexpr float kTurnsPerSecond = 1.0f;
constexpr int kWarmUpSteps = 300;
// The blades reach 0.95 m from the axis and the two sets fill the drum's depth but for 1-2 cm
// gaps: every gap is narrower than a ball's radius, so no ball gets wedged in one.
constexpr float kBladeHalfLength = 0.445f;
constexpr float kBladeCentre = 0.505f;
constexpr float kBladeHalfThickness = 0.03f;
constexpr float kBladeHalfWidth = 0.115f;
constexpr float kPaddleDepth = 0.125f;

struct Part {
  glm::vec3 halfExtents;
  glm::vec3 position;
  glm::quat rotation;
};

// The drum as boxes: a ring of wall segments and the two ends.
std::vector<Part> DrumParts() {
  std::vector<Part> parts;
  const float t = kWallHalfThickness;
  const float halfWidth =
      (kDrumRadius + 2.0f * t) * std::tan(std::numbers::pi_v<float> / kDrumSides);
  for (int i = 0; i < kDrumSides; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDrumSides;
    const glm::quat turn = glm::angleAxis(a, glm::vec3(0.0f, 0.0f, 1.0f));
    parts.push_back({{t, halfWidth, kDrumHalfDepth + 2.0f * t},
                     turn * glm::vec3(kDrumRadius + t, 0.0f, 0.0f),
                     turn});
  }
  for (const float side : {-1.0f, 1.0f}) {
    parts.push_back({{kDrumRadius + 2.0f * t, kDrumRadius + 2.0f * t, t},
                     {0.0f, 0.0f, side * (kDrumHalfDepth + t)},
                     glm::quat(1.0f, 0.0f, 0.0f, 0.0f)});
  }
  return parts;
}

// Three blades radiating from the axis, 120 degrees apart.
std::vector<Part> PaddleParts() {
  std::vector<Part> parts;
  for (int i = 0; i < 3; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 3.0f;
    const glm::quat turn = glm::angleAxis(a, glm::vec3(0.0f, 0.0f, 1.0f));
    parts.push_back({{kBladeHalfLength, kBladeHalfThickness, kBladeHalfWidth},
                     turn * glm::vec3(kBladeCentre, 0.0f, 0.0f),
                     turn});
  }
  return parts;
}

glm::vec3 BallStart(int i) {
  return {-0.4f + 0.2f * static_cast<float>(i % 5), -0.4f + 0.2f * static_cast<float>(i / 5),
          i % 2 == 0 ? -0.1f : 0.1f};
}

ColliderShape Boxes(const std::vector<Part>& parts) {
  std::vector<ColliderShape::Child> children;
  for (const Part& part : parts)
    children.push_back({ColliderShape::Box(part.halfExtents), part.position, part.rotation});
  return ColliderShape::Compound(std::move(children));
}

class Drum {
 public:
  Drum() {
    BodyDesc drum;
    drum.shape = Boxes(DrumParts());
    bodies_.push_back(world_.CreateBody(drum));
    for (const float z : {-kPaddleDepth, kPaddleDepth}) {
      BodyDesc paddles;
      paddles.shape = Boxes(PaddleParts());
      paddles.kinematic = true;
      paddles.position = {0.0f, 0.0f, z};
      paddles_.push_back(world_.CreateBody(paddles));
    }
    for (int i = 0; i < kBalls; ++i) {
      BodyDesc ball;
      ball.shape = ColliderShape::Sphere(kBallRadius);
      ball.mass = 0.01f;
      ball.continuous = true;
      ball.position = BallStart(i);
      bodies_.push_back(world_.CreateBody(ball));
      bodies_.back()->UniqueMaterial().bounciness = 0.3f + 0.02f * static_cast<float>(i);
    }
  }

  void Step() {
    angle_ += 2.0f * std::numbers::pi_v<float> * kTurnsPerSecond * kDt;
    paddles_[0]->MoveRotation(glm::angleAxis(angle_, glm::vec3(0.0f, 0.0f, 1.0f)));
    paddles_[1]->MoveRotation(glm::angleAxis(-angle_, glm::vec3(0.0f, 0.0f, 1.0f)));
    world_.Step(kDt);
    benchmark::DoNotOptimize(world_.TakeEvents());
  }

 private:
  PhysicsWorld world_;
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  std::vector<std::unique_ptr<PhysicsBody>> paddles_;
  float angle_ = 0.0f;
};

void BM_PhysicsStepDrum(benchmark::State& state) {
  Drum drum;
  for (int i = 0; i < kWarmUpSteps; ++i) drum.Step();
  for (auto _ : state) drum.Step();
}
BENCHMARK(BM_PhysicsStepDrum);

// The same machine written straight against Bullet with its defaults, for the cost of the layer
// above it. Bullet multiplies the two bodies' restitutions and frictions: restitution 1 and
// friction 1/sqrt(2) on the drum and the paddles give the same ball-to-machine contacts as the
// game's materials.
class PlainBulletDrum {
 public:
  PlainBulletDrum()
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    Add(Compound(DrumParts()), 0.0f, btTransform::getIdentity());
    for (const float z : {-kPaddleDepth, kPaddleDepth}) {
      btRigidBody& body =
          Add(Compound(PaddleParts()), 0.0f, btTransform(btQuaternion::getIdentity(), {0, 0, z}));
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setActivationState(DISABLE_DEACTIVATION);
      paddles_.push_back(&body);
    }
    shapes_.push_back(std::make_unique<btSphereShape>(kBallRadius));
    btCollisionShape& sphere = *shapes_.back();
    for (int i = 0; i < kBalls; ++i) {
      const glm::vec3 p = BallStart(i);
      btRigidBody& ball =
          Add(sphere, 0.01f, btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
      ball.setCcdMotionThreshold(kBallRadius);
      ball.setCcdSweptSphereRadius(kBallRadius);
      ball.setRestitution(0.3f + 0.02f * static_cast<float>(i));
      ball.setActivationState(DISABLE_DEACTIVATION);
    }
  }

  ~PlainBulletDrum() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
  }

  void Step() {
    angle_ += 2.0f * std::numbers::pi_v<float> * kTurnsPerSecond * kDt;
    for (int i = 0; i < 2; ++i) {
      btTransform pose = paddles_[i]->getWorldTransform();
      pose.setRotation(btQuaternion(btVector3(0.0f, 0.0f, 1.0f), i == 0 ? angle_ : -angle_));
      paddles_[i]->setWorldTransform(pose);
    }
    world_.stepSimulation(kDt, 0, kDt);
  }

 private:
  btCollisionShape& Compound(const std::vector<Part>& parts) {
    auto compound = std::make_unique<btCompoundShape>();
    for (const Part& part : parts) {
      shapes_.push_back(std::make_unique<btBoxShape>(
          btVector3(part.halfExtents.x, part.halfExtents.y, part.halfExtents.z)));
      shapes_.back()->setMargin(0.004f);
      const btQuaternion turn(part.rotation.x, part.rotation.y, part.rotation.z, part.rotation.w);
      compound->addChildShape(
          btTransform(turn, btVector3(part.position.x, part.position.y, part.position.z)),
          shapes_.back().get());
    }
    shapes_.push_back(std::move(compound));
    return *shapes_.back();
  }

  btRigidBody& Add(btCollisionShape& shape, float mass, const btTransform& pose) {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform = pose;
    info.m_restitution = mass > 0.0f ? 0.0f : 1.0f;
    info.m_friction = std::numbers::sqrt2_v<float> / 2.0f;
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(bodies_.back().get());
    return *bodies_.back();
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btRigidBody*> paddles_;
  float angle_ = 0.0f;
};

void BM_PlainBulletStepDrum(benchmark::State& state) {
  PlainBulletDrum drum;
  for (int i = 0; i < kWarmUpSteps; ++i) drum.Step();
  for (auto _ : state) drum.Step();
}
BENCHMARK(BM_PlainBulletStepDrum);

}  // namespace
}  // namespace bombo
