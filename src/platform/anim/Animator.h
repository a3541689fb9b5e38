#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimClip.h"
#include "platform/anim/AnimTransition.h"

namespace bombo {

class SceneObject;

// The animation controller of one scene object, as a scene editor lays it out: named bool and
// int parameters, states that each play a clip, and transitions between the states. The scene
// advances it once every fixed step while its object is shown. Its clips move, turn, scale, colour,
// fill, show and hide the object and its children; its events call into game code.
//
// Each update first takes at most one transition, then advances the clip (firing the events it
// passes, in time order, once per pass), then poses the targets. Hidden, it stands still: an
// event that hides its object stops the update at that event, and playback resumes from there
// when the object is shown again.
class Animator {
 public:
  // The `from` of a transition that may leave whichever state is playing.
  static constexpr std::string_view kAnyState = "*";

  // An animator for `owner`, with no states yet.
  explicit Animator(SceneObject& owner);
  ~Animator();
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;

  // The object this animator belongs to.
  SceneObject& Owner() const { return owner_; }

  // Sets a bool parameter, creating it on first use.
  void SetBool(std::string_view name, bool value);
  // A bool parameter; false when it was never set.
  bool GetBool(std::string_view name) const;
  // Sets an int parameter, creating it on first use.
  void SetInt(std::string_view name, int value);
  // An int parameter; 0 when it was never set.
  int GetInt(std::string_view name) const;

  // Adds a state that plays `clip`; the first state added is entered at once. Adding a name
  // again replaces its clip, and restarts it when it is the state playing.
  void AddState(std::string name, AnimClip clip);
  // True when a state has this name.
  bool HasState(std::string_view name) const;
  // Adds a transition; transitions are tried in the order they were added.
  void AddTransition(AnimTransition transition);
  // Enters a state from its start now, whatever the transitions say; false when there is none.
  bool Play(std::string_view state);

  // The name of the state playing; empty before the first state is added.
  const std::string& CurrentState() const;
  // Game seconds since the state playing was entered.
  float StateTime() const { return static_cast<float>(stateTime_); }
  // Where the current clip is, in seconds from its start (a clip that does not loop holds at its
  // end).
  float ClipTime() const { return static_cast<float>(playhead_); }
  // True once the current clip has played to its end (for a looping clip: once).
  bool ClipEnded() const { return ended_; }

  // Advances by `dt` game seconds: a transition, the clip and its events, then the pose.
  void Update(float dt);

 private:
  struct State {
    std::string name;
    AnimClip clip;
  };

  State* FindState(std::string_view name) const;
  void Enter(State& state);
  void TakeTransition();
  // Returns false when game code run by an event ended this update early.
  bool Advance(double dt);
  void ApplyPose();

  SceneObject& owner_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> ints_;
  // Held by pointer so that a state stays put while game code adds others.
  std::vector<std::unique_ptr<State>> states_;
  std::vector<AnimTransition> transitions_;
  State* current_ = nullptr;
  double stateTime_ = 0.0;
  double playhead_ = 0.0;
  std::size_t nextEvent_ = 0;  // the first event of the current pass that has not fired
  bool ended_ = false;
  std::uint64_t entries_ = 0;  // counts state entries, so an update sees game code change state
};

}  // namespace bombo
