/*
 * Steps the game in plain loops of equal frames. RunFor and RunUntil stop by the game's clock,
 * with a cap on the frames in case that clock stands still.
 */
#include "platform/headless/HeadlessDriver.h"

#include "platform/scene/Game.h"

namespace bombo {

void HeadlessDriver::Frame() {
  game_.Frame(frameSeconds_);
}

void HeadlessDriver::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

void HeadlessDriver::RunFor(double gameSeconds) {
  // The small slack absorbs rounding: 60 frames of 1/60 s may add up to just under 1 and would
  // otherwise cost an extra frame.
  const double end = game_.Clock().Now() + gameSeconds - 1e-9;
  // A paused clock (scale 0) would never get there: bound the frames as well.
  for (long frames = 0; game_.Clock().Now() < end && frames < 100'000'000; ++frames) Frame();
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, double maxGameSeconds) {
  const double end = game_.Clock().Now() + maxGameSeconds;
  long frames = 0;
  while (!done()) {
    if (game_.Clock().Now() >= end || ++frames > 100'000'000) return false;
    Frame();
  }
  return true;
}

}  // namespace bombo
