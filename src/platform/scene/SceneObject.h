#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Handle.h"

namespace bombo {

class Animator;
class AudioPlayer;
class Component;
class PhysicsBody;
class Scene;
class UiElement;
struct BodyDesc;
struct Visual;

// An object of a scene: a name, a tag, a place in the hierarchy, a transform (local position,
// rotation and uniform scale relative to the parent), and the parts attached to it — game
// components, a physics body, a sound player, an animator, a 2D interface element, a visual.
// Scene objects are created and owned by their Scene; everything else refers to them by pointer
// (set by the scene builder) or by Handle (anything that may be destroyed while referred to).
class SceneObject {
 public:
  using AnchoredBase = SceneObject;

  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // --- identity
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
  Scene& GetScene() const { return scene_; }
  // True once Destroy() was called; the object goes at the end of the current callback.
  bool Destroying() const { return destroying_; }

  // --- hierarchy
  SceneObject* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(std::size_t index) const;
  // The descendant at a path of names separated by '/' ("7/Img"); nullptr when absent.
  SceneObject* Find(std::string_view path) const;
  // Creates a child with this name, at the parent's origin.
  SceneObject& AddChild(std::string name);
  // Moves this object under `parent` (nullptr: the scene's root), keeping its world pose.
  void SetParent(SceneObject* parent);
  // True when `ancestor` is this object or above it.
  bool IsUnder(const SceneObject& ancestor) const;

  // --- shown or hidden. A hidden object hides its subtree: no frame or physics-step calls,
  // colliders out of the simulation, sequences stopped, nothing drawn.
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // --- transform
  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 position);
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat rotation);
  // Sets the local rotation from Euler angles in degrees (applied z, then x, then y).
  void SetLocalEuler(glm::vec3 degrees);
  glm::vec3 LocalEuler() const;
  float LocalScale() const { return localScale_; }
  void SetLocalScale(float scale);
  glm::vec3 Position() const;
  void SetPosition(glm::vec3 position);
  glm::quat Rotation() const;
  void SetRotation(glm::quat rotation);
  float WorldScale() const;
  // Local to world.
  glm::mat4 WorldMatrix() const;
  // What to draw `fraction` of a fixed step past the last step: the local transform between the
  // pose before that step and the current one, when game code moved the object in that step (a
  // frame shows the game between its last two steps, whatever the frame rate). An object made
  // since the last step is drawn where it was placed: it has no earlier pose.
  glm::mat4 DrawnLocalMatrix(float fraction) const;
  // The same for the whole chain of parents: local to world as drawn.
  glm::mat4 DrawnWorldMatrix(float fraction) const;
  // Whether game code moved the object (not its body's physics) in the last fixed step.
  bool MovedInLastStep() const;
  // Turns the object so that its forward axis (+z) points at `point`.
  void LookAt(glm::vec3 point, glm::vec3 up = {0.0f, 1.0f, 0.0f});
  // Turns the object to `rotation` (world) over the next physics step, without teleporting its
  // kinematic body, so that what it touches is pushed. The paddles turn this way.
  void MoveRotation(glm::quat rotation);

  // --- game components
  template <class C, class... Args>
  C& AddComponent(Args&&... args);
  template <class C>
  C* GetComponent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // --- runtime parts, at most one of each
  PhysicsBody& AddBody(const BodyDesc& desc);
  PhysicsBody* Body() const { return body_.get(); }
  // Turns the body's collider on or off (a trigger that opens and closes); a hidden object's
  // collider is off whatever this says.
  void SetColliderEnabled(bool enabled);
  bool ColliderEnabled() const { return colliderEnabled_; }
  AudioPlayer& AddAudio();
  AudioPlayer* Audio() const { return audio_.get(); }
  Animator& AddAnimator();
  Animator* Anim() const { return animator_.get(); }
  UiElement& AddUi();
  UiElement* Ui() const { return ui_.get(); }
  Visual& AddVisual();
  Visual* GetVisual() const { return visual_.get(); }

  // Destroys this object and its children at the end of the current callback.
  void Destroy();

 private:
  template <class T>
  friend class Handle;
  friend class Scene;

  void RegisterComponent(Component& component);
  void RegisterStepComponent(Component& component);
  void OnHierarchyActiveChanged(bool active);
  void SyncBodyEnabled();
  void TeleportBodies();
  // Keeps the pose as it was before the current step, the first time the step moves the object.
  void RememberPose();
  // Drawn where it stands from now on, with no glide from an earlier pose: the step counts as one
  // that moved it, from the pose it has.
  void SnapPose();
  void SetWorldPoseFromPhysics(glm::vec3 position, glm::quat rotation);

  Scene& scene_;
  std::string name_;
  std::string tag_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  bool active_ = true;
  bool destroying_ = false;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float localScale_ = 1.0f;
  // The pose before the step that last moved the object, and that step.
  glm::vec3 previousPosition_{0.0f};
  glm::quat previousRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float previousScale_ = 1.0f;
  std::uint64_t movedAtStep_ = 0;
  std::uint64_t madeAtStep_;  // the step during which the object was made
  bool colliderEnabled_ = true;
  std::vector<std::unique_ptr<Component>> components_;
  std::unique_ptr<PhysicsBody> body_;
  std::unique_ptr<AudioPlayer> audio_;
  std::unique_ptr<Animator> animator_;
  std::unique_ptr<UiElement> ui_;
  std::unique_ptr<Visual> visual_;
  std::shared_ptr<Anchor> anchor_ = std::make_shared<Anchor>(Anchor{this});
};

template <class C, class... Args>
C& SceneObject::AddComponent(Args&&... args) {
  auto component = std::make_unique<C>(std::forward<Args>(args)...);
  C& ref = *component;
  components_.push_back(std::move(component));
  RegisterComponent(ref);
  // A class that declares OnPhysicsStep is called every physics step.
  if constexpr (!std::is_same_v<decltype(&C::OnPhysicsStep), void (Component::*)()>)
    RegisterStepComponent(ref);
  return ref;
}

template <class C>
C* SceneObject::GetComponent() const {
  for (const auto& component : components_)
    if (auto* match = dynamic_cast<C*>(component.get())) return match;
  return nullptr;
}

}  // namespace bombo
