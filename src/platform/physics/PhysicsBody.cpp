#include "platform/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <stdexcept>

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletShape.h"
#include "platform/physics/PhysicsWorld.h"

namespace bombo {

namespace {

constexpr int kMotionFlags = btCollisionObject::CF_STATIC_OBJECT |
                             btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE;

bool IsMesh(const ColliderShape& shape) {
  // Meshes and tubes are scenery: they never move.
  return shape.GetKind() == ColliderShape::Kind::TriangleMesh ||
         shape.GetKind() == ColliderShape::Kind::Tube;
}

// A rotation the caller already normalised is kept bit for bit, so that reading it back gives
// exactly what was set (the scene compares them to decide whether a static body moved).
glm::quat Unit(glm::quat q) {
  const float length2 = glm::dot(q, q);
  return std::abs(length2 - 1.0f) < 1e-6f ? q : glm::normalize(q);
}

void CheckMass(float mass) {
  if (!(mass >= 0.0f)) throw std::invalid_argument("a body's mass cannot be negative");
}

}  // namespace

PhysicsBody::PhysicsBody(Key, PhysicsWorld& world, const BodyDesc& desc, std::uint64_t serial)
    : world_(&world),
      serial_(serial),
      shape_(desc.shape),
      material_(desc.material ? desc.material : world.DefaultMaterial()),
      mass_(desc.mass),
      kinematic_(desc.kinematic),
      trigger_(desc.trigger),
      continuous_(desc.continuous),
      user_(desc.user),
      rotation_(Unit(desc.rotation)),
      previousPosition_(desc.position),
      previousRotation_(rotation_) {
  CheckMass(mass_);
  if (IsMesh(shape_) && WantedMotion() != Motion::Static)
    throw std::invalid_argument("a mesh collider can only be static");
  collider_ = std::make_unique<BulletShape>(shape_);
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &collider_->Shape());
  info.m_startWorldTransform = btTransform(ToBullet(rotation_), ToBullet(desc.position));
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  // A sphere's inertia is the same about every axis, so it feels no gyroscopic torque: skip
  // Bullet's per-step solve for it.
  if (shape_.GetKind() == ColliderShape::Kind::Sphere)
    body_->setFlags(body_->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  ApplyMotion();
}

PhysicsBody::~PhysicsBody() {
  if (world_) world_->Remove(*this);
}

PhysicsBody::Motion PhysicsBody::WantedMotion() const {
  if (kinematic_) return Motion::Kinematic;
  if (trigger_ || mass_ == 0.0f) return Motion::Static;
  return Motion::Dynamic;
}

void PhysicsBody::ApplyMotion() {
  btRigidBody& body = *body_;
  const Motion motion = WantedMotion();
  // The simulation stops turning the body: keep the rotation it reached.
  if (motion_ == Motion::Dynamic && motion != Motion::Dynamic) rotation_ = Rotation();
  int flags = body.getCollisionFlags() & ~kMotionFlags;
  if (motion == Motion::Dynamic) {
    body.setMassProps(mass_, collider_->LocalInertia(mass_));
  } else {
    // Kinematic bodies too have infinite mass for the solver, which then pushes dynamic bodies
    // out of their way at the speed they move.
    body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    flags |= motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT
                                      : btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  }
  if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
  // Sweep once a step moves the body further than a sphere that fits inside it. Slower than
  // that its centre cannot cross even a paper-thin wall between two contact tests, so the contact
  // found pushes it back out on the side it came from.
  const float sweep = continuous_ && motion == Motion::Dynamic ? shape_.InnerRadius() : 0.0f;
  body.setCcdMotionThreshold(sweep);
  body.setCcdSweptSphereRadius(sweep);
  body.setInterpolationWorldTransform(body.getWorldTransform());
  motion_ = motion;
}

void PhysicsBody::ChangeMotion() {
  const bool attached = enabled_ && world_;
  if (attached) world_->Detach(*this);
  ApplyMotion();
  // Back in, the body gets the filter and the gravity of its new motion.
  if (attached) world_->Attach(*this);
}

void PhysicsBody::ForgetHistory() {
  body_->setInterpolationWorldTransform(body_->getWorldTransform());
  previousPosition_ = Position();
  previousRotation_ = Rotation();
}

void PhysicsBody::BeginStep() {
  previousPosition_ = Position();
  previousRotation_ = Rotation();
  if (motion_ != Motion::Kinematic || (!targetPosition_ && !targetRotation_)) return;
  btTransform pose = body_->getWorldTransform();
  if (targetPosition_) pose.setOrigin(ToBullet(*targetPosition_));
  if (targetRotation_) {
    rotation_ = *targetRotation_;
    pose.setRotation(ToBullet(rotation_));
  }
  // The interpolation transform still holds the old pose: at the start of the step Bullet
  // derives the body's velocity from the two, and the solver pushes with it.
  body_->setWorldTransform(pose);
  targetPosition_.reset();
  targetRotation_.reset();
  world_->Moved(*this);
}

glm::vec3 PhysicsBody::Position() const {
  return ToGlm(body_->getWorldTransform().getOrigin());
}

void PhysicsBody::SetPosition(glm::vec3 position) {
  targetPosition_.reset();
  btTransform pose = body_->getWorldTransform();
  pose.setOrigin(ToBullet(position));
  body_->setWorldTransform(pose);
  ForgetHistory();
  if (world_) world_->Moved(*this);
}

glm::quat PhysicsBody::Rotation() const {
  if (motion_ == Motion::Dynamic) return ToGlm(body_->getWorldTransform().getRotation());
  return rotation_;
}

void PhysicsBody::SetRotation(glm::quat rotation) {
  targetRotation_.reset();
  rotation_ = Unit(rotation);
  btTransform pose = body_->getWorldTransform();
  pose.setRotation(ToBullet(rotation_));
  body_->setWorldTransform(pose);
  body_->updateInertiaTensor();
  ForgetHistory();
  if (world_) world_->Moved(*this);
}

void PhysicsBody::MovePosition(glm::vec3 position) {
  if (motion_ == Motion::Kinematic)
    targetPosition_ = position;
  else
    SetPosition(position);
}

void PhysicsBody::MoveRotation(glm::quat rotation) {
  if (motion_ == Motion::Kinematic)
    targetRotation_ = Unit(rotation);
  else
    SetRotation(rotation);
}

void PhysicsBody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  if (kinematic && IsMesh(shape_))
    throw std::invalid_argument("a mesh collider can only be static");
  kinematic_ = kinematic;
  targetPosition_.reset();
  targetRotation_.reset();
  ChangeMotion();
}

bool PhysicsBody::IsDynamic() const {
  return motion_ == Motion::Dynamic;
}

void PhysicsBody::SetMass(float mass) {
  CheckMass(mass);
  const float old = mass_;
  mass_ = mass;
  if (IsMesh(shape_) && WantedMotion() != Motion::Static) {
    mass_ = old;
    throw std::invalid_argument("a mesh collider can only be static");
  }
  if (WantedMotion() != motion_) return ChangeMotion();
  if (motion_ != Motion::Dynamic) return;
  body_->setMassProps(mass_, collider_->LocalInertia(mass_));
  // Bullet keeps gravity as a force; setMassProps works it out again for the new mass.
  body_->updateInertiaTensor();
}

glm::vec3 PhysicsBody::LinearVelocity() const {
  return ToGlm(body_->getLinearVelocity());
}

void PhysicsBody::SetLinearVelocity(glm::vec3 velocity) {
  if (sleepAllowed_) body_->activate(true);
  if (motion_ == Motion::Dynamic) body_->setLinearVelocity(ToBullet(velocity));
}

glm::vec3 PhysicsBody::AngularVelocity() const {
  return ToGlm(body_->getAngularVelocity());
}

void PhysicsBody::SetAngularVelocity(glm::vec3 velocity) {
  if (sleepAllowed_) body_->activate(true);
  if (motion_ == Motion::Dynamic) body_->setAngularVelocity(ToBullet(velocity));
}

void PhysicsBody::SetSleepAllowed(bool allowed) {
  sleepAllowed_ = allowed;
  if (motion_ == Motion::Static) return;
  body_->forceActivationState(allowed ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  body_->setDeactivationTime(0.0f);
  // Still means still: Bullet's default would put a ball rolling at half a metre a second to
  // sleep; a ball settling against its neighbours in the rack may still turn a little.
  body_->setSleepingThresholds(0.05f, 0.5f);
}

bool PhysicsBody::Sleeping() const {
  return body_->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsBody::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  targetPosition_.reset();
  targetRotation_.reset();
  if (!world_) return;
  if (enabled) {
    ForgetHistory();
    world_->Attach(*this);
  } else {
    world_->Detach(*this);
    world_->Forget(*this);
  }
}

void PhysicsBody::SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material) {
  if (!material && world_) material = world_->DefaultMaterial();
  if (!material) return;
  material_ = std::move(material);
  ownsMaterial_ = false;
}

PhysicsMaterial& PhysicsBody::UniqueMaterial() {
  if (!ownsMaterial_) {
    material_ = std::make_shared<PhysicsMaterial>(*material_);
    ownsMaterial_ = true;
  }
  return *material_;
}

}  // namespace bombo
