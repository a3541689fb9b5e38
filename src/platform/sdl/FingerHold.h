#pragma once

#include <SDL.h>

#include <optional>

namespace bombo {

// The one finger that drives the pointer on a window, whichever driver is running the window
// when it goes down or lifts: a finger that pressed in the player's game and lifts in a replay
// (or the other way round) ends there all the same. Later fingers are ignored until it lifts, as
// a phone's interface does; a finger SDL no longer knows on its touch device (its lift lost, the
// system took the touch) holds nothing, and neither does one the window let go (Release).
class FingerHold {
 public:
  // Whether the finger going down takes the pointer: when no finger holds it.
  bool Down(const SDL_TouchFingerEvent& finger);
  // Whether this is the finger that holds the pointer.
  bool Holds(const SDL_TouchFingerEvent& finger) const;
  // Whether the finger lifting held the pointer; it holds it no more.
  bool Up(const SDL_TouchFingerEvent& finger);
  // No finger holds the pointer: the window lost the touch (to another window, to the system).
  void Release() { held_.reset(); }
  bool Held() const { return held_.has_value(); }

 private:
  struct Touch {
    SDL_TouchID device;
    SDL_FingerID finger;
  };
  // Whether SDL knows the held finger's device and no longer has the finger on it.
  bool HeldFingerGone() const;

  std::optional<Touch> held_;
};

}  // namespace bombo
