#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Visual.h"
#include "platform/ui/UiElement.h"

namespace bombo {

namespace {

const std::string kNoState;

// Puts keys and events in time order once, so playback can walk them front to back.
void SortByTime(AnimClip& clip) {
  for (auto& track : clip.tracks)
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
}

}  // namespace

Animator::Animator(SceneObject& owner) : owner_(owner) {}

Animator::~Animator() = default;

void Animator::SetBool(std::string_view name, bool value) {
  if (auto it = bools_.find(name); it != bools_.end())
    it->second = value;
  else
    bools_.emplace(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::SetInt(std::string_view name, int value) {
  if (auto it = ints_.find(name); it != ints_.end())
    it->second = value;
  else
    ints_.emplace(std::string(name), value);
}

int Animator::GetInt(std::string_view name) const {
  auto it = ints_.find(name);
  return it != ints_.end() ? it->second : 0;
}

void Animator::AddState(std::string name, AnimClip clip) {
  SortByTime(clip);
  if (State* existing = FindState(name)) {
    existing->clip = std::move(clip);
    // The old clip's playhead and event cursor mean nothing for the new one.
    if (existing == current_) Enter(*existing);
    return;
  }
  states_.push_back(std::make_unique<State>(State{std::move(name), std::move(clip)}));
  if (!current_) Enter(*states_.back());
}

bool Animator::HasState(std::string_view name) const {
  return FindState(name) != nullptr;
}

void Animator::AddTransition(AnimTransition transition) {
  transitions_.push_back(std::move(transition));
}

bool Animator::Play(std::string_view state) {
  State* target = FindState(state);
  if (!target) return false;
  Enter(*target);
  return true;
}

const std::string& Animator::CurrentState() const {
  return current_ ? current_->name : kNoState;
}

Animator::State* Animator::FindState(std::string_view name) const {
  for (const auto& state : states_)
    if (state->name == name) return state.get();
  return nullptr;
}

void Animator::Enter(State& state) {
  current_ = &state;
  stateTime_ = 0.0;
  playhead_ = 0.0;
  nextEvent_ = 0;
  ended_ = false;
  ++entries_;
}

void Animator::Update(float dt) {
  // A hidden object's animation stands still; the scene does not update it, and neither should
  // anyone else.
  if (!current_ || !owner_.ActiveInHierarchy()) return;
  TakeTransition();
  if (!Advance(std::isfinite(dt) && dt > 0.0f ? dt : 0.0)) return;
  ApplyPose();
}

void Animator::TakeTransition() {
  for (const auto& transition : transitions_) {
    const bool fromAny = transition.from == kAnyState;
    if (!fromAny && transition.from != current_->name) continue;
    State* target = FindState(transition.to);
    if (!target) continue;
    // Leaving any state for the one already playing would restart it every step.
    if (fromAny && target == current_) continue;
    if (transition.atEnd && !ended_) continue;
    if (transition.condition && !transition.condition(*this)) continue;
    Enter(*target);
    return;
  }
}

bool Animator::Advance(double dt) {
  // Events run game code, which may destroy this animator with its object, hide the object, or
  // change state; after each one these say whether the rest of the update still applies.
  const Handle<SceneObject> owner(&owner_);
  const std::uint64_t entry = entries_;
  const double before = stateTime_;
  double consumed = 0.0;
  double remaining = dt;
  while (true) {
    const AnimClip& clip = current_->clip;
    const double length = std::max(clip.length, 0.0f);
    const bool loops = clip.loop && length > 0.0;
    if (loops && playhead_ >= length) {
      playhead_ = 0.0;
      nextEvent_ = 0;
    }
    const double start = playhead_;
    const double end = std::min(start + remaining, length);
    playhead_ = end;
    stateTime_ = before + consumed + (end - start);

    while (nextEvent_ < clip.events.size() && clip.events[nextEvent_].time <= end) {
      const AnimEvent& event = clip.events[nextEvent_++];
      if (!event.action) continue;
      const double at = std::clamp(static_cast<double>(event.time), start, end);
      // A copy, so that game code replacing this state's clip cannot pull it from under itself.
      const std::function<void()> action = event.action;
      owner_.GetScene().Invoke(action);
      if (!owner) return false;
      if (entries_ != entry) return false;
      if (!owner_.ActiveInHierarchy()) {
        // Stop at the moment the object went away, so the events after it wait for its return.
        stateTime_ -= end - at;
        playhead_ = at;
        ended_ = ended_ || playhead_ >= length;
        return false;
      }
    }

    consumed += end - start;
    remaining -= end - start;
    if (end >= length) ended_ = true;
    if (!loops || end < length || remaining <= 0.0) break;
  }
  // A clip that does not loop holds its end while the state's time goes on.
  stateTime_ = before + dt;
  return true;
}

void Animator::ApplyPose() {
  const Handle<SceneObject> owner(&owner_);
  const std::uint64_t entry = entries_;
  const auto& tracks = current_->clip.tracks;
  const float at = static_cast<float>(playhead_);
  for (const auto& track : tracks) {
    if (track.keys.empty()) continue;
    SceneObject* target = track.path.empty() ? &owner_ : owner_.Find(track.path);
    if (!target) continue;
    const glm::vec4 value = track.Sample(at);
    switch (track.property) {
      case AnimProperty::LocalPosition:
        target->SetLocalPosition(glm::vec3(value));
        break;
      case AnimProperty::LocalEuler:
        target->SetLocalEuler(glm::vec3(value));
        break;
      case AnimProperty::LocalScale:
        target->SetLocalScale(value.x);
        break;
      case AnimProperty::Color:
        if (UiElement* ui = target->Ui())
          ui->SetColor(value);
        else if (Visual* visual = target->GetVisual())
          visual->color = value;
        break;
      case AnimProperty::Fill:
        if (UiElement* ui = target->Ui()) ui->SetFill(value.x);
        break;
      case AnimProperty::Active:
        target->SetActive(value.x > 0.5f);
        // Showing an object creates its components, which runs game code.
        if (!owner || entries_ != entry) return;
        break;
    }
  }
}

}  // namespace bombo
