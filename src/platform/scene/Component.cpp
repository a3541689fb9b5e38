/*
 * Reaches the game's services by going from the component's object to its scene and on to the
 * game, and on destruction withdraws the work the scene holds for it.
 */
#include "platform/scene/Component.h"

#include "core/Log.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace bombo {

Component::~Component() {
  // Handles share this anchor, so from here on their Get() returns null.
  anchor_->object = nullptr;
  if (!object_) return;
  Scene& scene = object_->GetScene();
  scene.Calls().CancelOwner(this);
  scene.Sequences().StopOwner(this);
}

// Needs object_, which is still null in a component's constructor; the accessors below inherit
// that limit.
Scene& Component::GetScene() const {
  return object_->GetScene();
}
Game& Component::GetGame() const {
  return GetScene().GetGame();
}
Prefs& Component::GetPrefs() const {
  return GetGame().GetPrefs();
}
Log& Component::GetLog() const {
  return GetGame().GetLog();
}
Random& Component::GetRandom() const {
  return GetGame().GetRandom();
}
Random& Component::GetDrawRandom() const {
  return GetGame().DrawRandom();
}
void Component::Debug(std::string_view line) const {
  GetLog().Info(line);
}
float Component::DeltaTime() const {
  // Scheduled calls and sequence steps also run inside Game::Step, so they too see 0.02.
  if (GetGame().InStep()) return static_cast<float>(GameClock::kFixedStep);
  return GetGame().Clock().FrameDelta();
}
float Component::FixedDeltaTime() const {
  return static_cast<float>(GameClock::kFixedStep);
}
double Component::Time() const {
  return GetGame().Clock().Now();
}
Scheduler& Component::Calls() const {
  return GetScene().Calls();
}

SequenceContext Component::SequenceContextFor() {
  // Passes the same owner pointer that StopSequences and the destructor stop by.
  return {&GetScene().Sequences(), this};
}
void Component::StopSequences() {
  GetScene().Sequences().StopOwner(this);
}

}  // namespace bombo
