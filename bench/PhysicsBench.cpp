#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace bombo {
namespace {

// The draw machine: a drum of radius 1 m and depth 0.5 m turning about z, 25 balls, and two
// paddle sets of three blades turning once a second in opposite directions.
constexpr float kDt = 0.02f;
constexpr float kDrumRadius = 1.0f;
constexpr float kDrumHalfDepth = 0.25f;
constexpr int kDrumSides = 48;
constexpr int kBalls = 25;
constexpr float kBallRadius = 0.09f;
constexpr float kTurnsPerSecond = 1.0f;
constexpr int kWarmUpSteps = 300;
// The blades reach 0.66 m from the axis: the gap to the shell is wider than a ball, so no ball
// is ever pinched between a blade and the drum.
constexpr float kBladeHalfLength = 0.3f;
constexpr float kBladeCentre = 0.36f;
constexpr float kBladeHalfThickness = 0.015f;
constexpr float kBladeHalfWidth = 0.1f;

struct DrumMesh {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
};

// A closed cylinder: the shell and both end discs.
DrumMesh MakeDrumMesh() {
  DrumMesh mesh;
  for (int i = 0; i < kDrumSides; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDrumSides;
    const float x = kDrumRadius * std::cos(a);
    const float y = kDrumRadius * std::sin(a);
    mesh.vertices.push_back({x, y, -kDrumHalfDepth});
    mesh.vertices.push_back({x, y, kDrumHalfDepth});
  }
  const auto front = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({0.0f, 0.0f, -kDrumHalfDepth});
  mesh.vertices.push_back({0.0f, 0.0f, kDrumHalfDepth});
  for (std::uint32_t i = 0; i < kDrumSides; ++i) {
    const std::uint32_t j = (i + 1) % kDrumSides;
    mesh.indices.insert(mesh.indices.end(), {2 * i, 2 * j, 2 * i + 1, 2 * j, 2 * j + 1, 2 * i + 1});
    mesh.indices.insert(mesh.indices.end(), {front, 2 * j, 2 * i});
    mesh.indices.insert(mesh.indices.end(), {front + 1, 2 * i + 1, 2 * j + 1});
  }
  return mesh;
}

glm::vec3 BallStart(int i) {
  return {-0.4f + 0.2f * static_cast<float>(i % 5), -0.4f + 0.2f * static_cast<float>(i / 5),
          i % 2 == 0 ? -0.1f : 0.1f};
}

// Three blades radiating from the axis, 120 degrees apart.
ColliderShape MakePaddles() {
  std::vector<ColliderShape::Child> blades;
  for (int i = 0; i < 3; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 3.0f;
    const glm::quat turn = glm::angleAxis(a, glm::vec3(0.0f, 0.0f, 1.0f));
    blades.push_back({ColliderShape::Box({kBladeHalfLength, kBladeHalfThickness, kBladeHalfWidth}),
                      turn * glm::vec3(kBladeCentre, 0.0f, 0.0f), turn});
  }
  return ColliderShape::Compound(std::move(blades));
}

class Drum {
 public:
  Drum() {
    const DrumMesh mesh = MakeDrumMesh();
    BodyDesc drum;
    drum.shape = ColliderShape::TriangleMesh(mesh.vertices, mesh.indices);
    bodies_.push_back(world_.CreateBody(drum));
    for (const float z : {-0.12f, 0.12f}) {
      BodyDesc paddles;
      paddles.shape = MakePaddles();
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

// The same machine written straight against Bullet, for the cost of the layer above it.
class PlainBulletDrum {
 public:
  PlainBulletDrum()
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
        mesh_(MakeDrumMesh()) {
    world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh_.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh_.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(mesh_.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh_.vertices.data());
    part.m_vertexStride = sizeof(glm::vec3);
    triangles_.addIndexedMesh(part, PHY_INTEGER);
    shapes_.push_back(std::make_unique<btBvhTriangleMeshShape>(&triangles_, true));
    Add(*shapes_.back(), 0.0f, btTransform::getIdentity());

    shapes_.push_back(std::make_unique<btBoxShape>(
        btVector3(kBladeHalfLength, kBladeHalfThickness, kBladeHalfWidth)));
    shapes_.back()->setMargin(0.004f);
    btCollisionShape& blade = *shapes_.back();
    for (const float z : {-0.12f, 0.12f}) {
      auto paddles = std::make_unique<btCompoundShape>();
      for (int i = 0; i < 3; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 3.0f;
        const btQuaternion turn(btVector3(0.0f, 0.0f, 1.0f), a);
        paddles->addChildShape(
            btTransform(turn, quatRotate(turn, btVector3(kBladeCentre, 0.0f, 0.0f))), &blade);
      }
      btRigidBody& body = Add(*paddles, 0.0f, btTransform(btQuaternion::getIdentity(), {0, 0, z}));
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setActivationState(DISABLE_DEACTIVATION);
      paddles_.push_back(&body);
      shapes_.push_back(std::move(paddles));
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
  btRigidBody& Add(btCollisionShape& shape, float mass, const btTransform& pose) {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform = pose;
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(bodies_.back().get());
    return *bodies_.back();
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  DrumMesh mesh_;
  btTriangleIndexVertexArray triangles_;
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
