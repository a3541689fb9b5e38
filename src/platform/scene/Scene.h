#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Scheduler.h"
#include "core/Sequence.h"
#include "platform/scene/Handle.h"

namespace bombo {

class Component;
struct ContactEvent;
class Game;
class PhysicsWorld;
class SceneObject;

class Scene;
// A recipe that builds a subtree under `parent` and returns its root (the ball set is one).
using Template = std::function<SceneObject&(Scene& scene, SceneObject& parent)>;

// One loaded scene: its objects, its physics world, its scheduled calls and sequences. The scene
// owns everything in it; loading another scene destroys it whole.
class Scene {
 public:
  Scene(Game& game, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  Game& GetGame() const { return game_; }
  SceneObject& Root() { return *root_; }
  const SceneObject& Root() const { return *root_; }

  // Creates an object under `parent` (nullptr: the root).
  SceneObject& Create(std::string name, SceneObject* parent = nullptr);
  // Builds a copy of a template under `parent`; its components are created when it returns.
  SceneObject& Instantiate(const Template& recipe, SceneObject* parent = nullptr);
  // The shown objects with this tag, in hierarchy order.
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // The first shown object with this tag, or nullptr.
  SceneObject* FindWithTag(std::string_view tag) const;
  // The object at a path of names from the root ("Canvas/Boleto/7"), or nullptr.
  SceneObject* Find(std::string_view path) const;

  // Where the 3D picture stands on the interface's reference screen: the reference screen's
  // picture scaled by `z` about the origin and moved by (x, y) reference pixels. (0, 0, 1), as
  // made, draws it behind the reference screen; a layout shrinks or moves it into the room its
  // panels leave (CameraView draws and projects with it).
  glm::vec3 PictureFrame() const { return pictureFrame_; }
  void SetPictureFrame(glm::vec3 frame) { pictureFrame_ = frame; }

  PhysicsWorld& Physics() { return *physics_; }
  // Has the physics world start afresh on its bodies as they then stand (PhysicsWorld::Renew)
  // just before the next physics step, once the step's new components have started.
  void RenewPhysics() { renewPhysics_ = true; }
  Scheduler& Calls() { return calls_; }
  SequenceRunner& Sequences() { return sequences_; }

  // Runs a callback into game code, then destroys the objects it marked for destruction.
  void Invoke(const std::function<void()>& callback);

  // --- used by the frame loop (Game::Frame)
  // Runs the scene's builder, then creates and starts every component it made.
  void BuildWith(const std::function<void(Scene&)>& builder);
  // Creates the components of shown objects that have not been created yet.
  void CreatePending();
  // Starts the created components that have not started yet.
  void StartPending();
  // One fixed physics step: OnPhysicsStep, kinematic bodies follow their objects, the world
  // steps, objects follow their dynamic bodies, trigger and collision callbacks run.
  void PhysicsStep(float dt);
  // OnFrame of every shown component (once a fixed step).
  void FrameUpdate();
  // OnRealFrame of every shown component (once a frame of real time).
  void RealFrameUpdate();
  // Advances every shown animator by `dt` game seconds; its events run as callbacks.
  void AnimationUpdate(float dt);
  // Destroys the objects marked for destruction.
  void DestroyMarked();

  // Every object in hierarchy order (depth first), shown or not.
  void ForEachObject(const std::function<void(SceneObject&)>& visit) const;

 private:
  friend class SceneObject;
  friend class Component;

  void MarkForDestroy(SceneObject& object);
  void ForgetComponent(Component& component);
  void AddPending(Component& component);
  // Files a component whose class has its own OnPhysicsStep, so the steps need not walk the tree.
  void AddStepComponent(Component& component);
  // Something that changes which components or animators a step calls, or in what order, or
  // which objects bear a tag: an object made, moved in the tree, shown, hidden, retagged or
  // destroyed, a component added or started, an animator added. The lists are then made afresh.
  void Changed() { ++generation_; }
  // The shown objects' started components, in hierarchy order.
  const std::vector<Handle<Component>>& ActiveComponentsList() const;
  std::vector<Handle<Component>> ActiveComponents() const;
  // The parts of PhysicsStep: OnPhysicsStep of the started components whose class steps; the
  // kinematic bodies moved to their objects (returned: the objects of the dynamic bodies, which
  // follow theirs after the step); the step's trigger and collision callbacks.
  void CallPhysicsSteps();
  std::vector<SceneObject*> MoveKinematicBodies();
  void DeliverContacts(const std::vector<ContactEvent>& events);

  Game& game_;
  std::string name_;
  glm::vec3 pictureFrame_{0.0f, 0.0f, 1.0f};
  std::unique_ptr<PhysicsWorld> physics_;
  bool renewPhysics_ = false;
  Scheduler calls_;
  SequenceRunner sequences_;
  std::unique_ptr<SceneObject> root_;
  std::vector<Handle<Component>> pending_;
  std::vector<Handle<Component>> toStart_;
  std::vector<Handle<Component>> stepComponents_;  // in the order they were added
  std::uint64_t generation_ = 0;
  mutable std::uint64_t activeOf_ = ~std::uint64_t{0};
  mutable std::vector<Handle<Component>> active_;
  std::uint64_t animatedOf_ = ~std::uint64_t{0};
  std::vector<Handle<SceneObject>> animated_;
  mutable std::uint64_t taggedOf_ = ~std::uint64_t{0};
  mutable std::map<std::string, std::vector<SceneObject*>, std::less<>> tagged_;
  std::vector<Handle<SceneObject>> doomed_;
  int building_ = 0;
};

}  // namespace bombo
