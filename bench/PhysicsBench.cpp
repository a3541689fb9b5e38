// The cost of one physics step of the draw machine: the game scene's own drum, built by the scene
// builder, with the 25 balls loaded and the paddles turning; and a plain Bullet program of exactly
// the same bodies, shapes and settings, for the cost of the layer above Bullet.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/GameClock.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "drum/RotarPalas.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/physics/BulletShape.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TubeCollision.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"

namespace bombo {
namespace {

constexpr float kDt = static_cast<float>(GameClock::kFixedStep);

// The game scene after Play: the balls have fallen in, the opening is closed and the paddles turn.
struct LoadedDrum {
  LoadedDrum() {
    AddScenes(game);
    game.LoadScene(kJuego);
    game.CurrentScene()->Find("Canvas/BtnPlay")->Ui()->Press();
    driver.RunFor(6.0);
  }
  Scene& scene() { return *game.CurrentScene(); }
  RotarPalas& rotor() { return *scene().Find("Palas")->GetComponent<RotarPalas>(); }

  Log log;
  Prefs prefs{log};
  Game game{log, prefs, 1};
  HeadlessDriver driver{game};
};

void BM_PhysicsStepDrum(benchmark::State& state) {
  LoadedDrum drum;
  Scene& scene = drum.scene();
  for (auto _ : state) scene.PhysicsStep(kDt);
}
BENCHMARK(BM_PhysicsStepDrum);

// The game's world copied body for body into a Bullet world of its own and stepped the way a
// plain Bullet program would: the same shapes (margins included), poses, velocities, masses,
// materials, collision groups, swept balls, solver iterations and contact algorithms (the tube's
// included, which Bullet lacks); the paddle
// sets (blades and markers) turned about the drum's axis at the rotor's speeds.
class PlainBulletTwin {
 public:
  explicit PlainBulletTwin(LoadedDrum& drum)
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
        oldRestitution_(gCalculateCombinedRestitutionCallback),
        oldFriction_(gCalculateCombinedFrictionCallback) {
    // The game's materials: the bouncier body wins, frictions are averaged.
    gCalculateCombinedRestitutionCallback = [](const btCollisionObject* a,
                                               const btCollisionObject* b) {
      return std::max(a->getRestitution(), b->getRestitution());
    };
    gCalculateCombinedFrictionCallback = [](const btCollisionObject* a,
                                            const btCollisionObject* b) {
      return 0.5f * (a->getFriction() + b->getFriction());
    };
    boxSphere_.m_swapped = true;
    dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                            &sphereBox_);
    dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                            &boxSphere_);
    // The drum's shell: the game's own contact of a ball with a tube, as Bullet has none.
    tubeSphere_.m_swapped = true;
    dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CUSTOM_CONCAVE_SHAPE_TYPE,
                                            &sphereTube_);
    dispatcher_.registerCollisionCreateFunc(CUSTOM_CONCAVE_SHAPE_TYPE, SPHERE_SHAPE_PROXYTYPE,
                                            &tubeSphere_);
    world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    world_.getDispatchInfo().m_allowedCcdPenetration = 0.0f;
    world_.getSolverInfo().m_numIterations = 8;
    world_.setForceUpdateAllAabbs(false);

    RotarPalas& rotor = drum.rotor();
    for (PhysicsBody* body : drum.scene().Physics().Bodies())
      if (body->Enabled()) Copy(*body, rotor);
  }

  ~PlainBulletTwin() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
    gCalculateCombinedRestitutionCallback = oldRestitution_;
    gCalculateCombinedFrictionCallback = oldFriction_;
  }

  void Step() {
    for (const Turning& turning : turning_) {
      const btTransform turn(btQuaternion(btVector3(0.0f, 0.0f, 1.0f), turning.radiansPerStep));
      turning.body->setWorldTransform(turn * turning.body->getWorldTransform());
    }
    world_.stepSimulation(kDt, 0, kDt);
  }

 private:
  struct Turning {
    btRigidBody* body;
    float radiansPerStep;
  };

  // The paddle set a body turns with, if any: the set's own body or a marker riding on it.
  static const SceneObject* PaddleSet(const SceneObject& object, const RotarPalas& rotor) {
    for (const SceneObject* o = &object; o; o = o->Parent())
      if (o == rotor.palaInt || o == rotor.palaExt) return o;
    return nullptr;
  }

  void Copy(const PhysicsBody& body, const RotarPalas& rotor) {
    shapes_.push_back(std::make_unique<BulletShape>(body.Shape()));
    const BulletShape& shape = *shapes_.back();
    const bool dynamic = body.IsDynamic();
    const float mass = dynamic ? body.Mass() : 0.0f;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape.Shape(),
                                                  shape.LocalInertia(mass));
    const glm::vec3 p = body.Position();
    const glm::quat q = body.Rotation();
    info.m_startWorldTransform = btTransform(btQuaternion(q.x, q.y, q.z, q.w), {p.x, p.y, p.z});
    info.m_restitution = body.Material().bounciness;
    info.m_friction = body.Material().friction;
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody& rigid = *bodies_.back();

    // The game's collision groups: who meets whom.
    constexpr int kStatic = 1, kKinematic = 2, kDynamic = 4, kTrigger = 8;
    int group = kStatic, mask = kDynamic;
    int flags = rigid.getCollisionFlags();
    if (body.IsTrigger()) {
      group = kTrigger;
      mask = kKinematic | kDynamic;
      flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (body.IsKinematic()) {
      if (!body.IsTrigger()) group = kKinematic, mask = kDynamic | kTrigger;
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else if (dynamic) {
      group = kDynamic;
      mask = kStatic | kKinematic | kDynamic | kTrigger;
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    rigid.setCollisionFlags(flags);
    if (dynamic) {
      const glm::vec3 v = body.LinearVelocity();
      const glm::vec3 w = body.AngularVelocity();
      rigid.setLinearVelocity({v.x, v.y, v.z});
      rigid.setAngularVelocity({w.x, w.y, w.z});
      if (body.IsContinuous()) {
        rigid.setCcdMotionThreshold(body.Shape().InnerRadius());
        rigid.setCcdSweptSphereRadius(body.Shape().InnerRadius());
      }
    }
    world_.addRigidBody(&rigid, group, mask);
    if (body.IsKinematic() || (dynamic && !body.SleepAllowed()))
      rigid.forceActivationState(DISABLE_DEACTIVATION);

    const auto* object = static_cast<const SceneObject*>(body.User());
    if (const SceneObject* set = PaddleSet(*object, rotor)) {
      const float degrees = set == rotor.palaInt ? rotor.rRotacion.z : rotor.rRotacion1.z;
      turning_.push_back({&rigid, glm::radians(degrees) * kDt});
    }
  }

  btDefaultCollisionConfiguration configuration_;
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
  btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
  TubeSphereAlgorithm::CreateFunc sphereTube_;
  TubeSphereAlgorithm::CreateFunc tubeSphere_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  CalculateCombinedCallback oldRestitution_;
  CalculateCombinedCallback oldFriction_;
  std::vector<std::unique_ptr<BulletShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<Turning> turning_;
};

void BM_PlainBulletStepDrum(benchmark::State& state) {
  LoadedDrum drum;
  PlainBulletTwin twin(drum);
  for (auto _ : state) twin.Step();
}
BENCHMARK(BM_PlainBulletStepDrum);

}  // namespace
}  // namespace bombo
