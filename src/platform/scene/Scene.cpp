#include "platform/scene/Scene.h"
#include <algorithm>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"

namespace bombo {

Scene::Scene(Game& game, std::string name)
    : game_(game),
      name_(std::move(name)),
      physics_(std::make_unique<PhysicsWorld>()),
      sequences_(game.Clock()),
      root_(std::make_unique<SceneObject>(*this, "")) {}

Scene::~Scene() {
  // Objects go first, while the physics world, the calls and the sequences they refer to live.
  root_.reset();
}

SceneObject& Scene::Create(std::string name, SceneObject* parent) {
  Changed();
  if (!parent) parent = root_.get();
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  object->parent_ = parent;
  SceneObject& ref = *object;
  parent->children_.push_back(std::move(object));
  return ref;
}

void Scene::BuildWith(const std::function<void(Scene&)>& builder) {
  ++building_;
  builder(*this);
  --building_;
  CreatePending();
  StartPending();
}

SceneObject& Scene::Instantiate(const Template& recipe, SceneObject* parent) {
  if (!parent) parent = root_.get();
  ++building_;
  SceneObject& made = recipe(*this, *parent);
  --building_;
  CreatePending();
  return made;
}

namespace {

void Visit(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
  visit(object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i), visit);
}

}  // namespace

void Scene::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
  for (std::size_t i = 0; i < root_->ChildCount(); ++i) Visit(*root_->Child(i), visit);
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
  // Asked every step by some components: the answer is kept until the tree changes.
  if (taggedOf_ != generation_) {
    tagged_.clear();
    taggedOf_ = generation_;
  }
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) {
    std::vector<SceneObject*> found;
    ForEachObject([&](SceneObject& object) {
      if (object.Tag() == tag && object.ActiveInHierarchy()) found.push_back(&object);
    });
    it = tagged_.emplace(std::string(tag), std::move(found)).first;
  }
  return it->second;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  auto all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

SceneObject* Scene::Find(std::string_view path) const {
  return root_->Find(path);
}

void Scene::Invoke(const std::function<void()>& callback) {
  callback();
  DestroyMarked();
}

void Scene::AddPending(Component& component) {
  pending_.emplace_back(&component);
}

void Scene::AddStepComponent(Component& component) {
  stepComponents_.emplace_back(&component);
}

void Scene::CreatePending() {
  if (building_ > 0) return;
  // OnCreate may add components or show objects: take the list as it stands, then look again.
  while (true) {
    std::vector<Handle<Component>> ready;
    std::vector<Handle<Component>> waiting;
    for (auto& handle : pending_) {
      Component* component = handle.Get();
      if (!component || component->created_) continue;
      if (component->Object().ActiveInHierarchy())
        ready.push_back(handle);
      else
        waiting.push_back(handle);
    }
    pending_ = std::move(waiting);
    if (ready.empty()) return;
    for (auto& handle : ready) {
      Component* component = handle.Get();
      if (!component || component->created_ || !component->Object().ActiveInHierarchy()) {
        if (component && !component->created_) pending_.push_back(handle);
        continue;
      }
      component->created_ = true;
      toStart_.push_back(handle);
      Invoke([component] { component->OnCreate(); });
    }
  }
}

void Scene::StartPending() {
  std::vector<Handle<Component>> starting = std::move(toStart_);
  toStart_.clear();
  for (auto& handle : starting) {
    Component* component = handle.Get();
    if (!component || component->started_) continue;
    if (!component->Object().ActiveInHierarchy()) {
      toStart_.push_back(handle);
      continue;
    }
    component->started_ = true;
    Changed();
    Invoke([component] { component->OnStart(); });
  }
}

std::vector<Handle<Component>> Scene::ActiveComponents() const {
  return ActiveComponentsList();
}

namespace {

// Depth first, skipping hidden subtrees, with no std::function in the way.
void CollectActive(const SceneObject& object, std::vector<Handle<Component>>& active) {
  if (!object.ActiveSelf()) return;
  for (const auto& component : object.Components())
    if (component->Started()) active.emplace_back(component.get());
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectActive(*object.Child(i), active);
}

}  // namespace

const std::vector<Handle<Component>>& Scene::ActiveComponentsList() const {
  if (activeOf_ != generation_) {
    active_.clear();
    CollectActive(*root_, active_);
    activeOf_ = generation_;
  }
  return active_;
}

// Calls `hook` on each component in the list that still exists and is shown.
template <class Hook>
static void CallEach(Scene& scene, const std::vector<Handle<Component>>& components, Hook hook) {
  for (const auto& handle : components) {
    Component* component = handle.Get();
    if (!component || !component->Object().ActiveInHierarchy()) continue;
    scene.Invoke([&] { hook(*component); });
  }
}

namespace {

// Bodies that enter a trigger in the same step are reported nearest to the trigger's object
// first: a ball closer to the outlet goes first, whatever order the bodies were made in.
void NearestEntriesFirst(std::vector<ContactEvent>& events) {
  std::vector<bool> placed(events.size(), false);
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (placed[i] || events[i].kind != ContactEvent::Kind::TriggerEnter) continue;
    std::vector<std::size_t> slots;
    for (std::size_t j = i; j < events.size(); ++j)
      if (!placed[j] && events[j].kind == ContactEvent::Kind::TriggerEnter &&
          events[j].a == events[i].a) {
        slots.push_back(j);
        placed[j] = true;
      }
    std::vector<ContactEvent> same;
    for (std::size_t j : slots) same.push_back(events[j]);
    const glm::vec3 at = events[i].a->Position();
    std::stable_sort(same.begin(), same.end(), [&](const ContactEvent& x, const ContactEvent& y) {
      return glm::length(x.b->Position() - at) < glm::length(y.b->Position() - at);
    });
    for (std::size_t k = 0; k < slots.size(); ++k) events[slots[k]] = same[k];
  }
}

}  // namespace

void Scene::PhysicsStep(float dt) {
  if (std::exchange(renewPhysics_, false)) physics_->Renew();
  CallPhysicsSteps();
  const std::vector<SceneObject*> moving = MoveKinematicBodies();
  physics_->Step(dt);
  for (SceneObject* object : moving) {
    PhysicsBody* body = object->Body();
    if (body && body->Enabled() && !body->IsKinematic())
      object->SetWorldPoseFromPhysics(body->Position(), body->Rotation());
  }
  auto events = physics_->TakeEvents();
  NearestEntriesFirst(events);
  DeliverContacts(events);
}

void Scene::CallPhysicsSteps() {
  // Only the components whose class steps, and only the objects with a body: a step walks no
  // tree, so the interface's hundreds of objects cost it nothing.
  std::erase_if(stepComponents_, [](const Handle<Component>& c) { return !c.Get(); });
  std::vector<Handle<Component>> stepping;
  for (const auto& handle : stepComponents_)
    if (handle.Get()->started_) stepping.push_back(handle);
  CallEach(*this, stepping, [](Component& c) { c.OnPhysicsStep(); });
}

std::vector<SceneObject*> Scene::MoveKinematicBodies() {
  // Kinematic bodies follow their objects smoothly. Static colliders need nothing: writing an
  // object's transform moves its bodies at once.
  std::vector<SceneObject*> moving;
  for (PhysicsBody* body : physics_->Bodies()) {
    if (!body->Enabled()) continue;
    auto& object = *static_cast<SceneObject*>(body->User());
    if (body->IsKinematic()) {
      body->MovePosition(object.Position());
      body->MoveRotation(object.Rotation());
    } else if (body->Mass() > 0.0f) {
      moving.push_back(&object);
    }
  }
  return moving;
}

void Scene::DeliverContacts(const std::vector<ContactEvent>& events) {
  struct Contact {
    bool trigger;
    Handle<SceneObject> a, b;
  };
  std::vector<Contact> contacts;
  for (const auto& event : events) {
    contacts.push_back({event.kind == ContactEvent::Kind::TriggerEnter,
                        static_cast<SceneObject*>(event.a->User()),
                        static_cast<SceneObject*>(event.b->User())});
  }
  for (const auto& contact : contacts) {
    // A callback earlier in this step may have closed a trigger (the extractor takes one ball
    // per opening) or destroyed a body: such contacts are no longer delivered.
    auto live = [](const Handle<SceneObject>& object) {
      SceneObject* o = object.Get();
      return o && o->ActiveInHierarchy() && o->Body() && o->Body()->Enabled();
    };
    auto deliver = [&](const Handle<SceneObject>& self, const Handle<SceneObject>& other) {
      SceneObject* me = self.Get();
      if (!live(self) || !live(other)) return;
      std::vector<Handle<Component>> components;
      for (const auto& component : me->Components())
        if (component->started_) components.emplace_back(component.get());
      CallEach(*this, components, [&](Component& c) {
        if (SceneObject* them = other.Get()) {
          if (contact.trigger)
            c.OnTriggerEnter(*them);
          else
            c.OnCollision(*them);
        }
      });
    };
    deliver(contact.a, contact.b);
    deliver(contact.b, contact.a);
  }
}

void Scene::FrameUpdate() {
  // The list is made afresh only after the tree changed; a callback that changes it leaves this
  // step's copy as it was.
  CallEach(*this, ActiveComponents(), [](Component& c) { c.OnFrame(); });
}

void Scene::RealFrameUpdate() {
  CallEach(*this, ActiveComponents(), [](Component& c) { c.OnRealFrame(); });
}

void Scene::AnimationUpdate(float dt) {
  if (animatedOf_ != generation_) {
    animated_.clear();
    ForEachObject([&](SceneObject& object) {
      if (object.Anim()) animated_.emplace_back(&object);
    });
    animatedOf_ = generation_;
  }
  const std::vector<Handle<SceneObject>> animated = animated_;
  for (const auto& handle : animated) {
    SceneObject* object = handle.Get();
    if (object && object->ActiveInHierarchy() && object->Anim()) object->Anim()->Update(dt);
  }
}

void Scene::MarkForDestroy(SceneObject& object) {
  doomed_.emplace_back(&object);
}

void Scene::DestroyMarked() {
  while (!doomed_.empty()) {
    auto doomed = std::move(doomed_);
    doomed_.clear();
    for (auto& handle : doomed) {
      SceneObject* object = handle.Get();
      if (!object || !object->parent_) continue;
      auto& siblings = object->parent_->children_;
      auto it = std::find_if(siblings.begin(), siblings.end(),
                             [object](const auto& child) { return child.get() == object; });
      if (it == siblings.end()) continue;
      std::unique_ptr<SceneObject> dying = std::move(*it);
      siblings.erase(it);
      Changed();
      dying.reset();
    }
  }
}

}  // namespace bombo
