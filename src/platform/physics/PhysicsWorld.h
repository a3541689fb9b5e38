#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsMaterial.h"

class btBroadphaseInterface;
struct btCollisionAlgorithmCreateFunc;
class btCollisionConfiguration;
class btSequentialImpulseConstraintSolver;

namespace bombo {

class MixingDynamicsWorld;
class SweepDispatcher;

// Something that began during a physics step.
struct ContactEvent {
  // What began.
  enum class Kind {
    // Body b started overlapping trigger a.
    TriggerEnter,
    // Bodies a and b (a the older) touched for the first time since they were last apart.
    CollisionEnter,
  };
  // What began.
  Kind kind;
  // The trigger, or the older of two colliding bodies.
  PhysicsBody* a;
  // The other body.
  PhysicsBody* b;
};

// One scene's rigid-body simulation on Bullet, stepped by the game in fixed steps. Two worlds
// built and stepped the same way move bit for bit the same: nothing runs on other threads and
// nothing depends on addresses. Who meets whom:
//   - dynamic bodies touch every other body and enter every trigger;
//   - kinematic bodies touch dynamic bodies and enter triggers, but pass through static and
//     other kinematic bodies;
//   - static bodies touch only dynamic bodies;
//   - triggers notice dynamic and kinematic bodies and push nothing.
class PhysicsWorld {
 public:
  // An empty world with gravity (0, -9.81, 0) and a default material of bounciness 0.
  PhysicsWorld();
  // The world should outlive its bodies; any still alive are taken out of the simulation and
  // stay safe to read and to destroy.
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Adds a body (enabled); throws std::invalid_argument for a mesh collider on a body that
  // could move.
  std::unique_ptr<PhysicsBody> CreateBody(const BodyDesc& desc);

  // Starts Bullet's simulation afresh on the enabled bodies as they stand, put in in their
  // creation order, with no contact remembered: what a world built with these bodies holds,
  // whatever came and went, touched and parted in it before. Bullet's order of pairs, and so
  // its solver's, follows the history of what was added and taken away.
  void Renew();

  // Advances the simulation by exactly one step of `dt` seconds (nothing for dt <= 0).
  void Step(float dt);
  // The enter events of the steps since the last call, step by step, each step's ordered by
  // the bodies' creation order. Events of bodies destroyed or disabled since are left out.
  std::vector<ContactEvent> TakeEvents();

  // Metres per second squared.
  glm::vec3 Gravity() const;
  // Changes the acceleration of every dynamic body from the next step.
  void SetGravity(glm::vec3 gravity);
  // How many bodies of this world exist, enabled or not.
  std::size_t BodyCount() const { return bodies_.size(); }
  // Every body of this world, enabled or not, in creation order.
  const std::vector<PhysicsBody*>& Bodies() const { return bodies_; }
  // The material shared by every body created without one.
  const std::shared_ptr<PhysicsMaterial>& DefaultMaterial() const { return defaultMaterial_; }

 private:
  friend class PhysicsBody;

  // Two bodies in contact, in a fixed order: the trigger or the older body first.
  struct Pair {
    std::uint64_t first;
    std::uint64_t second;
    PhysicsBody* a;
    PhysicsBody* b;
    bool operator<(const Pair& other) const {
      return first != other.first ? first < other.first : second < other.second;
    }
    bool operator==(const Pair& other) const {
      return first == other.first && second == other.second;
    }
  };

  // Makes Bullet's world, empty, and its parts.
  void MakeSimulation(glm::vec3 gravity);
  // Puts an enabled body's Bullet body into the simulation with its collision filter, and wakes
  // the sleeping bodies.
  void Attach(PhysicsBody& body);
  // The same without the waking, for a caller that adds many and wakes them once.
  void Add(PhysicsBody& body);
  // Takes a body's Bullet body out of the simulation.
  void Detach(PhysicsBody& body);
  // Drops a body's contacts and pending events, as if it had never touched anything.
  void Forget(const PhysicsBody& body);
  // Called by a body's destructor.
  void Remove(PhysicsBody& body);
  // Tells Bullet's broadphase a body jumped.
  void Moved(PhysicsBody& body);
  // Wakes every sleeping body: what held one up may have gone or moved.
  void WakeAll();
  // Finds the pairs touching after a step and turns the new ones into events.
  void CollectContacts();

  // Destroyed bottom up: the Bullet world first, as it refers to the rest.
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereTube_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> tubeSphere_;
  std::unique_ptr<SweepDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<MixingDynamicsWorld> world_;
  std::shared_ptr<PhysicsMaterial> defaultMaterial_;
  std::vector<PhysicsBody*> bodies_;  // in creation order
  std::uint64_t nextSerial_ = 1;
  std::vector<Pair> touching_;  // after the last step, sorted
  std::vector<Pair> scratch_;
  std::vector<ContactEvent> events_;
};

}  // namespace bombo
