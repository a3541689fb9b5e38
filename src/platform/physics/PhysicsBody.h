#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>

#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsMaterial.h"

class btRigidBody;

namespace bombo {

class BulletShape;
class PhysicsWorld;

// What a new body is made of and where it starts.
struct BodyDesc {
  // The collider's form.
  ColliderShape shape = ColliderShape::Sphere(0.5f);
  // Kilograms; 0 makes a static body (ignored for triggers, which never move by themselves).
  float mass = 0.0f;
  // Moved only by the game (MovePosition, MoveRotation), pushing dynamic bodies as it goes.
  bool kinematic = false;
  // A volume that reports bodies entering it and pushes nothing.
  bool trigger = false;
  // Where the body's origin starts.
  glm::vec3 position{0.0f};
  // How the body starts turned.
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // The material to share; null shares the world's default material.
  std::shared_ptr<PhysicsMaterial> material;
  // Sweeps the body's motion each step so it cannot tunnel through thin colliders (the balls).
  bool continuous = false;
  // The owning scene object, handed back in contact events.
  void* user = nullptr;
};

// One rigid body or trigger volume of a PhysicsWorld, owned by one scene object. It is
// dynamic (mass > 0), kinematic or static. Destroying it takes it out of its world; the world
// should outlive its bodies. Bodies never fall asleep: a ball can then never stay frozen when a
// paddle, a teleport, a gravity change or a newly enabled trigger reaches it, at the price of
// simulating balls at rest (a couple of microseconds each per step).
class PhysicsBody {
 public:
  // Only a PhysicsWorld can make one (see PhysicsWorld::CreateBody).
  class Key {
    friend class PhysicsWorld;
    Key() = default;
  };

  // Used by PhysicsWorld::CreateBody.
  PhysicsBody(Key, PhysicsWorld& world, const BodyDesc& desc, std::uint64_t serial);
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  // Where the body's origin is now.
  glm::vec3 Position() const;
  // Teleports the body: no velocity comes of it, and the pose before the last step is forgotten.
  void SetPosition(glm::vec3 position);
  // How the body is turned now.
  glm::quat Rotation() const;
  // Teleports the body's rotation, like SetPosition.
  void SetRotation(glm::quat rotation);
  // Where the body was before the last step (for drawing between steps).
  glm::vec3 PreviousPosition() const { return previousPosition_; }
  // How the body was turned before the last step.
  glm::quat PreviousRotation() const { return previousRotation_; }

  // A kinematic body gets there during the next step, pushing what it meets with the speed of
  // that move; any other body is teleported.
  void MovePosition(glm::vec3 position);
  // A kinematic body turns to this during the next step, like MovePosition.
  void MoveRotation(glm::quat rotation);

  // Whether the game moves the body rather than the simulation.
  bool IsKinematic() const { return kinematic_; }
  // Stops a body and hands it to the game, or gives it back to the simulation, at rest (or
  // with the velocity of its last kinematic move).
  void SetKinematic(bool kinematic);
  // Whether the simulation moves the body (not kinematic, not a trigger, mass > 0).
  bool IsDynamic() const;
  // The body's mass in kilograms; 0 for a static body.
  float Mass() const { return mass_; }
  // Changes the mass; setting 0 makes a dynamic body static and a positive mass the reverse.
  void SetMass(float mass);

  // Metres per second; a kinematic body's comes from its last move.
  glm::vec3 LinearVelocity() const;
  // Sets the velocity of a dynamic body (others ignore it).
  void SetLinearVelocity(glm::vec3 velocity);
  // Radians per second about each axis.
  glm::vec3 AngularVelocity() const;
  // Sets the spin of a dynamic body (others ignore it).
  void SetAngularVelocity(glm::vec3 velocity);

  // Takes the body out of the simulation (it touches and reports nothing) or puts it back.
  // Anything already overlapping it when it comes back is reported as entering on the next step.
  void SetEnabled(bool enabled);
  // Whether the body takes part in the simulation.
  bool Enabled() const { return enabled_; }
  // Lets a dynamic body fall asleep once it has lain still for a while, until something moves
  // it, a body it rests on goes or moves, or it is teleported (a ball racked for good); or
  // keeps it awake for good, as every body starts.
  void SetSleepAllowed(bool allowed);
  // Whether the body may fall asleep.
  bool SleepAllowed() const { return sleepAllowed_; }
  // Whether Bullet has put the body to sleep.
  bool Sleeping() const;
  // Whether the body is a trigger volume.
  bool IsTrigger() const { return trigger_; }
  // Whether the body's motion is swept against thin colliders.
  bool IsContinuous() const { return continuous_; }
  // The owning scene object given at creation.
  void* User() const { return user_; }
  // The collider's form.
  const ColliderShape& Shape() const { return shape_; }

  // The material values the body uses now.
  const PhysicsMaterial& Material() const { return *material_; }
  // The material the body uses, possibly shared with other bodies.
  const std::shared_ptr<PhysicsMaterial>& SharedMaterial() const { return material_; }
  // Makes the body use `material`, shared; null means the world's default material.
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material);
  // The body's own material, copied from the shared one on the first call; changing it changes
  // this body only.
  PhysicsMaterial& UniqueMaterial();

 private:
  friend class PhysicsWorld;

  enum class Motion { Static, Kinematic, Dynamic };
  // The motion the body's settings ask for.
  Motion WantedMotion() const;
  // Sets Bullet's mass, flags and sweeping for the wanted motion.
  void ApplyMotion();
  // Applies a change of motion, taking the body out of the world and back when it is in it.
  void ChangeMotion();
  // Makes the current pose the only one: no velocity from the last pose, nothing to interpolate.
  void ForgetHistory();
  // Called by the world before each step.
  void BeginStep();

  PhysicsWorld* world_;
  std::uint64_t serial_;
  ColliderShape shape_;
  std::unique_ptr<BulletShape> collider_;
  std::unique_ptr<btRigidBody> body_;
  std::shared_ptr<PhysicsMaterial> material_;
  bool ownsMaterial_ = false;
  float mass_;
  bool kinematic_;
  bool trigger_;
  bool continuous_;
  bool enabled_ = true;
  bool sleepAllowed_ = false;
  Motion motion_ = Motion::Static;  // as applied to Bullet
  void* user_;
  // The rotation last given to a body the simulation does not turn, kept exactly as given.
  glm::quat rotation_;
  glm::vec3 previousPosition_;
  glm::quat previousRotation_;
  std::optional<glm::vec3> targetPosition_;
  std::optional<glm::quat> targetRotation_;
};

}  // namespace bombo
