#pragma once

#include <memory>
#include <string_view>

#include "core/Scheduler.h"
#include "core/Sequence.h"
#include "platform/scene/Handle.h"

namespace bombo {

class Game;
class Log;
class Prefs;
class Random;
class Scene;
class SceneObject;

// A piece of game behaviour attached to a scene object. The runtime calls its hooks; it reaches
// other components only through the pointers its scene builder set. Destroying it (with its
// object) cancels its scheduled calls and stops its sequences.
class Component {
 public:
  using AnchoredBase = Component;

  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Called once when the component's object is first shown, after its scene or template is built.
  virtual void OnCreate() {}
  // Called once before the component's first frame; every component of a new scene starts
  // before any frame runs.
  virtual void OnStart() {}
  // Called every fixed step of game time (0.02 game seconds) while the object is shown, after
  // the physics step: the game's own per-frame work, so it never depends on the frame rate.
  virtual void OnFrame() {}
  // Called once a frame of real time while the object is shown, even while game time stands
  // still (an advert on screen): for what follows real time, never for what decides the game.
  virtual void OnRealFrame() {}
  // Called every fixed physics step while the object is shown, before the step.
  virtual void OnPhysicsStep() {}
  // Called when a body enters this object's trigger volume, or this object's body enters one.
  virtual void OnTriggerEnter(SceneObject& /*other*/) {}
  // Called on the first contact of this object's body with another body.
  virtual void OnCollision(SceneObject& /*other*/) {}

  SceneObject& Object() const { return *object_; }
  Scene& GetScene() const;
  Game& GetGame() const;
  Prefs& GetPrefs() const;
  Log& GetLog() const;
  Random& GetRandom() const;
  // The random numbers of the current draw (see Game::DrawRandom): for what decides the draw.
  Random& GetDrawRandom() const;
  // Writes one line to the debug log.
  void Debug(std::string_view line) const;
  // The game seconds the current update covers: one fixed step, except in OnRealFrame, where it
  // is the frame's game seconds.
  float DeltaTime() const;
  // The fixed physics step in game seconds.
  float FixedDeltaTime() const;
  // Game seconds since the game started.
  double Time() const;

  // Runs `method` of this component once, `delay` game seconds from now.
  template <class C>
  void ScheduleCall(void (C::*method)(), std::string_view name, float delay);
  // Runs `method` now and then every `period` game seconds.
  template <class C>
  void ScheduleRepeating(void (C::*method)(), std::string_view name, float period);
  // Cancels every pending run of `method` of this component.
  template <class C>
  void CancelCall(void (C::*method)());
  template <class C>
  bool IsCallScheduled(void (C::*method)()) const;

  // What a sequence of this component needs; member coroutines find it themselves.
  SequenceContext SequenceContextFor();
  // Stops every sequence of this component.
  void StopSequences();

  bool Created() const { return created_; }
  bool Started() const { return started_; }

 private:
  template <class T>
  friend class Handle;
  friend class SceneObject;
  friend class Scene;

  Scheduler& Calls() const;

  SceneObject* object_ = nullptr;
  bool created_ = false;
  bool started_ = false;
  std::shared_ptr<Anchor> anchor_ = std::make_shared<Anchor>(Anchor{this});
};

template <class C>
void Component::ScheduleCall(void (C::*method)(), std::string_view name, float delay) {
  C* self = static_cast<C*>(this);
  Calls().Schedule({static_cast<const Component*>(this), method}, std::string(name), Time(), delay,
                   [self, method] { (self->*method)(); });
}

template <class C>
void Component::ScheduleRepeating(void (C::*method)(), std::string_view name, float period) {
  C* self = static_cast<C*>(this);
  Calls().ScheduleRepeating({static_cast<const Component*>(this), method}, std::string(name),
                            Time(), period, [self, method] { (self->*method)(); });
}

template <class C>
void Component::CancelCall(void (C::*method)()) {
  Calls().Cancel({static_cast<const Component*>(this), method});
}

template <class C>
bool Component::IsCallScheduled(void (C::*method)()) const {
  return Calls().IsScheduled({static_cast<const Component*>(this), method});
}

}  // namespace bombo
