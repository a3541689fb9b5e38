/*
 * Keeps at most one touch, by device and finger id, as the pointer's holder, and checks it against
 * SDL's current fingers only when another goes down.
 */
#include "platform/sdl/FingerHold.h"

namespace bombo {

bool FingerHold::HeldFingerGone() const {
  bool deviceKnown = false;
  for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
    if (SDL_GetTouchDevice(i) == held_->device) deviceKnown = true;
  // A device SDL never reported (events made by hand) says nothing of its fingers.
  if (!deviceKnown) return false;
  for (int i = 0; i < SDL_GetNumTouchFingers(held_->device); ++i) {
    const SDL_Finger* on = SDL_GetTouchFinger(held_->device, i);
    if (on && on->id == held_->finger) return false;
  }
  return true;
}

bool FingerHold::Down(const SDL_TouchFingerEvent& finger) {
  // held_ is tested first because HeldFingerGone dereferences it; a hold whose finger is gone
  // falls through and is overwritten.
  if (held_ && !HeldFingerGone()) return false;
  held_ = Touch{finger.touchId, finger.fingerId};
  return true;
}

bool FingerHold::Holds(const SDL_TouchFingerEvent& finger) const {
  return held_ && held_->device == finger.touchId && held_->finger == finger.fingerId;
}

bool FingerHold::Up(const SDL_TouchFingerEvent& finger) {
  // Another finger's lift, or one with nothing held, leaves the hold unchanged.
  if (!Holds(finger)) return false;
  held_.reset();
  return true;
}

}  // namespace bombo
