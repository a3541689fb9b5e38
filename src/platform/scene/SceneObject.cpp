/*
 * Keeps a tree of objects whose place, size and visibility are worked out through their ancestors,
 * and holds each one's physics body and other parts in step with it. Only the local pose is
 * stored; world values are computed on demand by climbing the parent links, and world setters
 * convert back to local before storing. The local setters note the old pose for smooth drawing,
 * write the new one, then move the bodies in the subtree. Visibility changes run down the tree,
 * switching bodies and waking waiting components. Changes that affect the scene's cached lists
 * bump its generation, and destruction is left to the scene.
 */
#include "platform/scene/SceneObject.h"
#include <algorithm>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/VectorMath.h"
#include "platform/scene/Visual.h"
#include "platform/ui/UiElement.h"

namespace bombo {

// The step of creation is kept so that DrawnLocalMatrix can show an object unblended during the
// step it was made in.
SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), madeAtStep_(scene.GetGame().Clock().Steps()) {}

SceneObject::~SceneObject() {
  // Handles see the object as gone from the moment its destruction starts.
  anchor_->object = nullptr;
  // Components go first, while this object's children and body still exist for their destructors;
  // the children then go before this object's own body.
  components_.clear();
  children_.clear();
  body_.reset();
}

SceneObject* SceneObject::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// Takes one name off the path per round: "Canvas/Boleto/7" looks for Canvas, then Boleto below it,
// then 7. An empty path gives this object. Among siblings of the same name only the first is
// followed, with no return to the others if the rest of the path fails there.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    auto name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const SceneObject* next = nullptr;
    for (const auto& child : at->children_)
      if (child->name_ == name) {
        next = child.get();
        break;
      }
    at = next;
  }
  return const_cast<SceneObject*>(at);
}

void SceneObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  tag_ = std::move(tag);
  // FindAllWithTag keeps its answers until the generation moves, so without this it would go on
  // answering by the old tag.
  scene_.Changed();
}

SceneObject& SceneObject::AddChild(std::string name) {
  return scene_.Create(std::move(name), this);
}

// An object counts as being under itself, which SetParent relies on to refuse making an object its
// own parent.
bool SceneObject::IsUnder(const SceneObject& ancestor) const {
  for (const SceneObject* at = this; at; at = at->parent_)
    if (at == &ancestor) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* parent) {
  if (!parent) parent = &scene_.Root();
  // A parent inside this subtree would close a loop cut off from the root, and every climb through
  // parent_ would then run forever. The root, having no parent, stays where it is.
  if (parent == parent_ || parent->IsUnder(*this) || !parent_) return;
  scene_.Changed();
  // These must be read before the move, because each is computed through the parent link that is
  // about to change.
  const bool wasActive = ActiveInHierarchy();
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  const float scale = WorldScale();

  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& child) { return child.get() == this; });
  // Ownership is taken out of the slot before it is erased; erasing a slot that still owned the
  // object would destroy it in the middle of its own method.
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  parent->children_.push_back(std::move(self));
  parent_ = parent;

  // Keep the world pose: express it relative to the new parent.
  const float parentScale = parent_->WorldScale();
  const glm::quat parentRotation = parent_->Rotation();
  // World scale 2 under a parent of scale 4 gives local scale 0.5. Under a parent of scale 0 no
  // local value can restore the world pose, so the division is skipped and the position falls to
  // the parent's origin.
  localScale_ = parentScale != 0.0f ? scale / parentScale : scale;
  localRotation_ = glm::normalize(glm::inverse(parentRotation) * rotation);
  localPosition_ = parentScale != 0.0f ? glm::inverse(parentRotation) *
                                             (position - parent_->Position()) / parentScale
                                       : glm::vec3(0.0f);
  // Drawn from its new place at once: its old pose was relative to the old parent.
  SnapPose();
  const bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive) OnHierarchyActiveChanged(nowActive);
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* at = this; at; at = at->parent_)
    if (!at->active_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (active == active_) return;
  scene_.Changed();
  const bool wasActive = ActiveInHierarchy();
  active_ = active;
  // Shown again, it is drawn where it stands, not gliding from where it was when it was hidden.
  SnapPose();
  const bool nowActive = ActiveInHierarchy();
  // Under a hidden ancestor both values are false: the flag is stored, but nothing below is told
  // until the ancestor is shown.
  if (wasActive != nowActive) OnHierarchyActiveChanged(nowActive);
}

// Shows or hides everything below that follows this object's state.
void SceneObject::OnHierarchyActiveChanged(bool active) {
  if (!active) {
    // Hiding ends the sequences owned by these components and the sound; showing the object again
    // does not restart them here.
    for (auto& component : components_) scene_.Sequences().StopOwner(component.get());
    if (audio_) audio_->Stop();
  }
  SyncBodyEnabled();
  for (auto& child : children_)
    if (child->active_) child->OnHierarchyActiveChanged(active);
  if (active && parent_ && !parent_->ActiveInHierarchy()) return;
  // Components added while their object was hidden have been waiting for this to get OnCreate.
  // During a build the call returns at once, and the builder's caller creates them afterwards.
  if (active) scene_.CreatePending();
}

void SceneObject::SyncBodyEnabled() {
  if (!body_) return;
  const bool enabled = colliderEnabled_ && ActiveInHierarchy();
  if (enabled == body_->Enabled()) return;
  if (enabled) {
    // TeleportBodies passes over disabled bodies, so the pose may be out of date; it is set before
    // enabling so that the body does not reappear at its old place.
    body_->SetPosition(Position());
    body_->SetRotation(Rotation());
  }
  body_->SetEnabled(enabled);
}

void SceneObject::SetColliderEnabled(bool enabled) {
  colliderEnabled_ = enabled;
  SyncBodyEnabled();
}

// --- transform

void SceneObject::RememberPose() {
  const std::uint64_t step = scene_.GetGame().Clock().Steps();
  // Only the first write in a step saves the old pose. If x goes from 0 to 1 and then to 3 in one
  // step, the previous value stays 0 and the drawing glides from 0 to 3.
  if (movedAtStep_ == step) return;
  movedAtStep_ = step;
  previousPosition_ = localPosition_;
  previousRotation_ = localRotation_;
  previousScale_ = localScale_;
}

void SceneObject::SnapPose() {
  // This stamps the step, so a later write in the same step keeps the snapped pose as its start:
  // snapped at 5 and then moved to 6, the object glides from 5 to 6.
  RememberPose();
  previousPosition_ = localPosition_;
  previousRotation_ = localRotation_;
  previousScale_ = localScale_;
}

bool SceneObject::MovedInLastStep() const {
  return movedAtStep_ == scene_.GetGame().Clock().Steps() && movedAtStep_ != 0;
}

glm::mat4 SceneObject::DrawnLocalMatrix(float fraction) const {
  glm::vec3 position = localPosition_;
  glm::quat rotation = localRotation_;
  float scale = localScale_;
  // A scene's objects are made and placed together, before its first frame: drawn from their
  // made pose, the first frame would show them all gliding out of the origin.
  if (MovedInLastStep() && madeAtStep_ != scene_.GetGame().Clock().Steps()) {
    // A fraction of 0.25 between x = 2 and x = 6 draws the object at 3.
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    position = glm::mix(previousPosition_, localPosition_, f);
    rotation = glm::slerp(previousRotation_, localRotation_, f);
    scale = previousScale_ + (localScale_ - previousScale_) * f;
  }
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
         glm::scale(glm::mat4(1.0f), glm::vec3(scale));
}

glm::mat4 SceneObject::DrawnWorldMatrix(float fraction) const {
  const glm::mat4 local = DrawnLocalMatrix(fraction);
  // Each ancestor blends its own move, so a child that has not moved still glides along with a
  // moving parent.
  return parent_ ? parent_->DrawnWorldMatrix(fraction) * local : local;
}

void SceneObject::SetLocalPosition(glm::vec3 position) {
  RememberPose();
  localPosition_ = position;
  TeleportBodies();
}

void SceneObject::SetLocalRotation(glm::quat rotation) {
  RememberPose();
  localRotation_ = glm::normalize(rotation);
  TeleportBodies();
}

void SceneObject::SetLocalEuler(glm::vec3 degrees) {
  SetLocalRotation(EulerDegrees(degrees));
}

glm::vec3 SceneObject::LocalEuler() const {
  const glm::mat3 m = glm::mat3_cast(localRotation_);
  // For R = Ry * Rx * Rz: R(1,2) = -sin x, R(0,2)/R(2,2) = tan y, R(1,0)/R(1,1) = tan z.
  const float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
  float y, z;
  // Near 90 degrees of pitch, from about 89.2 on, both arguments of each atan2 below shrink
  // towards zero and yaw can no longer be told from roll.
  if (std::abs(m[2][1]) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold the roll into the yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float degrees) {
    // fmod keeps the sign, so -90 stays -90 and then becomes 270.
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

void SceneObject::SetLocalScale(float scale) {
  RememberPose();
  localScale_ = scale;
  TeleportBodies();
}

glm::vec3 SceneObject::Position() const {
  if (!parent_) return localPosition_;
  // With an unrotated parent at x = 10 and scale 2, local x = 3 stands at 16. SetPosition undoes
  // this: (16 - 10) / 2 = 3.
  return parent_->Position() + parent_->Rotation() * (localPosition_ * parent_->WorldScale());
}

void SceneObject::SetPosition(glm::vec3 position) {
  if (!parent_) return SetLocalPosition(position);
  const float parentScale = parent_->WorldScale();
  SetLocalPosition(glm::inverse(parent_->Rotation()) * (position - parent_->Position()) /
                   (parentScale != 0.0f ? parentScale : 1.0f));
}

glm::quat SceneObject::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void SceneObject::SetRotation(glm::quat rotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

float SceneObject::WorldScale() const {
  return parent_ ? parent_->WorldScale() * localScale_ : localScale_;
}

glm::mat4 SceneObject::WorldMatrix() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                    glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), glm::vec3(localScale_));
  return parent_ ? parent_->WorldMatrix() * local : local;
}

void SceneObject::LookAt(glm::vec3 point, glm::vec3 up) {
  glm::vec3 direction = point - Position();
  // A point at the object's own position gives no direction, and normalizing it would yield NaN;
  // the rotation is left alone.
  if (glm::length(direction) < 1e-6f) return;
  direction = glm::normalize(direction);
  // An up vector along the line of sight cannot fix the roll, as when looking straight down with y
  // as up, so z takes its place.
  if (std::abs(glm::dot(direction, glm::normalize(up))) > 0.9999f) up = {0.0f, 0.0f, 1.0f};
  SetRotation(glm::quatLookAtLH(direction, up));
}

void SceneObject::MoveRotation(glm::quat rotation) {
  // No teleport: the next physics step turns the kinematic body smoothly to this pose.
  localRotation_ =
      glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

// A transform written by game code moves the bodies below it at once.
void SceneObject::TeleportBodies() {
  if (body_ && body_->Enabled()) {
    body_->SetPosition(Position());
    body_->SetRotation(Rotation());
  }
  // The walk goes on below objects that have no body, since their descendants' world poses depend
  // on this transform too.
  for (auto& child : children_) child->TeleportBodies();
}

void SceneObject::SetWorldPoseFromPhysics(glm::vec3 position, glm::quat rotation) {
  if (!parent_) {
    localPosition_ = position;
    localRotation_ = rotation;
  } else {
    const float parentScale = parent_->WorldScale();
    const glm::quat inverse = glm::inverse(parent_->Rotation());
    localPosition_ =
        inverse * (position - parent_->Position()) / (parentScale != 0.0f ? parentScale : 1.0f);
    localRotation_ = glm::normalize(inverse * rotation);
  }
  // This object's own body is the source of the pose and is not written back; only bodies further
  // down have to follow.
  for (auto& child : children_) child->TeleportBodies();
}

// --- parts

void SceneObject::RegisterComponent(Component& component) {
  component.object_ = this;
  scene_.Changed();
  // OnCreate does not run here but at the scene's next CreatePending that finds the object shown,
  // which leaves the caller time to set the component up.
  scene_.AddPending(component);
}

void SceneObject::RegisterStepComponent(Component& component) {
  scene_.AddStepComponent(component);
}

PhysicsBody& SceneObject::AddBody(const BodyDesc& desc) {
  BodyDesc placed = desc;
  placed.position = Position();
  placed.rotation = Rotation();
  // The scene gets from a body or a contact back to its object through this pointer, so whatever
  // the caller put in the description is replaced, as are the position and rotation.
  placed.user = this;
  body_ = scene_.Physics().CreateBody(placed);
  // A body added to a hidden object, or to one whose collider is off, must not take part in the
  // physics yet.
  SyncBodyEnabled();
  return *body_;
}

AudioPlayer& SceneObject::AddAudio() {
  if (!audio_) audio_ = std::make_unique<AudioPlayer>(*this);
  return *audio_;
}

Animator& SceneObject::AddAnimator() {
  if (!animator_) animator_ = std::make_unique<Animator>(*this);
  // AnimationUpdate keeps a list of the objects that have an animator and rebuilds it only when
  // the generation moves.
  scene_.Changed();
  return *animator_;
}

UiElement& SceneObject::AddUi() {
  if (!ui_) ui_ = std::make_unique<UiElement>(*this);
  return *ui_;
}

Visual& SceneObject::AddVisual() {
  if (!visual_) visual_ = std::make_unique<Visual>();
  return *visual_;
}

void SceneObject::Destroy() {
  if (destroying_) return;
  destroying_ = true;
  // The object lives on until DestroyMarked, which Invoke runs after the callback returns, so a
  // component can destroy its own object from inside a hook. The flag keeps it from being marked
  // twice.
  scene_.MarkForDestroy(*this);
}

}  // namespace bombo
