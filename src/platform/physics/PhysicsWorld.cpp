#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

#include "platform/physics/BulletMath.h"
#include "platform/physics/MixingDynamicsWorld.h"
#include "platform/physics/SweepDispatcher.h"
#include "platform/physics/TubeCollision.h"

namespace bombo {

namespace {

// Bullet's collision filter: a pair is considered only when each body's group is in the other's
// mask. Bullet's default filter files kinematic bodies with the static ones, so they would never
// reach a static trigger; these groups say plainly who meets whom.
constexpr int kStaticGroup = 1 << 0;
constexpr int kKinematicGroup = 1 << 1;
constexpr int kDynamicGroup = 1 << 2;
constexpr int kTriggerGroup = 1 << 3;

constexpr int kStaticMask = kDynamicGroup;
constexpr int kKinematicMask = kDynamicGroup | kTriggerGroup;
constexpr int kDynamicMask = kStaticGroup | kKinematicGroup | kDynamicGroup | kTriggerGroup;
constexpr int kTriggerMask = kKinematicGroup | kDynamicGroup;

// Bullet keeps a contact point until the bodies are a few millimetres apart. Closer than this
// counts as touching: the margin absorbs the rounding of a body resting on another, which would
// otherwise flicker in and out of contact and report a new collision every few steps.
constexpr float kTouchDistance = 0.001f;

bool Touching(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i)
    if (manifold.getContactPoint(i).getDistance() <= kTouchDistance) return true;
  return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : defaultMaterial_(std::make_shared<PhysicsMaterial>()) {
  MakeSimulation({0.0f, -9.81f, 0.0f});
}

void PhysicsWorld::MakeSimulation(glm::vec3 gravity) {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  sphereBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
  boxSphere_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
  sphereTube_ = std::make_unique<TubeSphereAlgorithm::CreateFunc>();
  tubeSphere_ = std::make_unique<TubeSphereAlgorithm::CreateFunc>();
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  dispatcher_ = std::make_unique<SweepDispatcher>(configuration_.get(),
                                                  *broadphase_->getOverlappingPairCache());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<MixingDynamicsWorld>(*dispatcher_, *broadphase_, *solver_,
                                                 *configuration_);
  // Balls meet boxes (paddle blades, walls) all the time. Bullet ships a direct sphere-box test
  // but leaves it switched off behind an old "buggy" label and runs its general convex test
  // instead. The direct test is a closest-point check, exact but for box corners rounded by the
  // box's small margin, and it halves the cost of a ball lying on a box.
  boxSphere_->m_swapped = true;
  dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           sphereBox_.get());
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                           boxSphere_.get());
  // The drum's shell is a tube, met by balls through a test of its own.
  tubeSphere_->m_swapped = true;
  dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CUSTOM_CONCAVE_SHAPE_TYPE,
                                           sphereTube_.get());
  dispatcher_->registerCollisionCreateFunc(CUSTOM_CONCAVE_SHAPE_TYPE, SPHERE_SHAPE_PROXYTYPE,
                                           tubeSphere_.get());
  world_->setGravity(ToBullet(gravity));
  // A swept ball stops where it first touches: Bullet's default lets the sweep end up to 4 cm
  // inside what it hit, half a fast ball's width into the shell.
  world_->getDispatchInfo().m_allowedCcdPenetration = 0.0f;
  // Eight passes over the contacts keep a pile of balls from sinking into the shell visibly;
  // Bullet's ten cost more for nothing seen, four let contacts sink up to a centimetre.
  world_->getSolverInfo().m_numIterations = 8;
  // Every moving body is awake and has its bounds refreshed each step anyway; static bodies
  // are refreshed when they are moved (Moved), which spares re-filing them every step.
  world_->setForceUpdateAllAabbs(false);
}

void PhysicsWorld::Renew() {
  for (PhysicsBody* body : bodies_)
    if (body->enabled_) world_->removeRigidBody(body->body_.get());
  const glm::vec3 gravity = Gravity();
  // Bottom up, as the destructor takes them.
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  MakeSimulation(gravity);
  touching_.clear();
  events_.clear();
  bool attached = false;
  for (PhysicsBody* body : bodies_)
    if (body->enabled_) {
      Add(*body);
      attached = true;
    }
  // Once, when all are back: waking every body for each one added would wake them all n times.
  if (attached) WakeAll();
}

PhysicsWorld::~PhysicsWorld() {
  for (PhysicsBody* body : bodies_) {
    if (body->enabled_) Detach(*body);
    body->world_ = nullptr;
  }
}

std::unique_ptr<PhysicsBody> PhysicsWorld::CreateBody(const BodyDesc& desc) {
  auto body = std::make_unique<PhysicsBody>(PhysicsBody::Key{}, *this, desc, nextSerial_++);
  bodies_.push_back(body.get());
  Attach(*body);
  return body;
}

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0.0f)) return;
  for (PhysicsBody* body : bodies_)
    if (body->enabled_) body->BeginStep();
  // No substeps and no interpolation: one step of exactly dt.
  world_->stepSimulation(dt, 0, dt);
  CollectContacts();
}

std::vector<ContactEvent> PhysicsWorld::TakeEvents() {
  return std::exchange(events_, {});
}

glm::vec3 PhysicsWorld::Gravity() const {
  return ToGlm(world_->getGravity());
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  world_->setGravity(ToBullet(gravity));
  // Bullet tells only the bodies in the world; the others learn it when they come back.
}

void PhysicsWorld::Attach(PhysicsBody& body) {
  Add(body);
  // A body that comes back may be what a sleeping one should now rest on or be pushed by.
  WakeAll();
}

void PhysicsWorld::Add(PhysicsBody& body) {
  btRigidBody& rigid = *body.body_;
  int group = kStaticGroup;
  int mask = kStaticMask;
  if (body.trigger_) {
    group = kTriggerGroup;
    mask = kTriggerMask;
  } else if (body.motion_ == PhysicsBody::Motion::Kinematic) {
    group = kKinematicGroup;
    mask = kKinematicMask;
  } else if (body.motion_ == PhysicsBody::Motion::Dynamic) {
    group = kDynamicGroup;
    mask = kDynamicMask;
  }
  // Let Bullet put static bodies to sleep as it adds them; everything else stays awake for good
  // unless it may sleep.
  rigid.forceActivationState(ACTIVE_TAG);
  world_->addRigidBody(&rigid, group, mask);
  if (body.motion_ != PhysicsBody::Motion::Static && !body.sleepAllowed_)
    rigid.forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::Detach(PhysicsBody& body) {
  world_->removeRigidBody(body.body_.get());
  // A sleeping body resting on this one must fall.
  WakeAll();
}

void PhysicsWorld::WakeAll() {
  for (PhysicsBody* body : bodies_)
    if (body->sleepAllowed_) body->body_->activate(true);  // and its time lying still starts over
}

void PhysicsWorld::Forget(const PhysicsBody& body) {
  std::erase_if(touching_, [&](const Pair& pair) { return pair.a == &body || pair.b == &body; });
  std::erase_if(events_,
                [&](const ContactEvent& event) { return event.a == &body || event.b == &body; });
}

void PhysicsWorld::Remove(PhysicsBody& body) {
  if (body.enabled_) Detach(body);
  Forget(body);
  bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &body));
}

void PhysicsWorld::Moved(PhysicsBody& body) {
  if (!body.enabled_) return;
  world_->updateSingleAabb(body.body_.get());
  // A moved wall may leave a sleeping body hanging; a teleported body wakes where it lands.
  if (body.motion_ == PhysicsBody::Motion::Static)
    WakeAll();
  else if (body.sleepAllowed_)
    body.body_->activate(true);
}

void PhysicsWorld::CollectContacts() {
  scratch_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
    if (!Touching(manifold)) continue;
    auto* a = static_cast<PhysicsBody*>(manifold.getBody0()->getUserPointer());
    auto* b = static_cast<PhysicsBody*>(manifold.getBody1()->getUserPointer());
    if (!a || !b) continue;
    if (b->trigger_ || (!a->trigger_ && b->serial_ < a->serial_)) std::swap(a, b);
    scratch_.push_back({a->serial_, b->serial_, a, b});
  }
  // A compound meets another body through one manifold per part.
  std::sort(scratch_.begin(), scratch_.end());
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());

  auto old = touching_.begin();
  for (const Pair& pair : scratch_) {
    while (old != touching_.end() && *old < pair) ++old;
    if (old != touching_.end() && *old == pair) continue;
    events_.push_back(
        {pair.a->trigger_ ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter,
         pair.a, pair.b});
  }
  std::swap(touching_, scratch_);
}

}  // namespace bombo
