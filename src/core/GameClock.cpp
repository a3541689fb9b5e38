#include "core/GameClock.h"

#include <algorithm>
#include <cmath>

namespace bombo {

GameClock::Frame GameClock::Advance(double realSeconds) {
  if (!(realSeconds > 0.0)) realSeconds = 0.0;
  realSeconds = std::min(realSeconds, kMaxFrameRealSeconds);
  frameDelta_ = realSeconds * scale_;
  accumulator_ += frameDelta_;
  // A tiny tolerance keeps 0.02 + 0.02 + ... from falling a rounding error short of a step.
  int steps = static_cast<int>(std::floor(accumulator_ / kFixedStep + 1e-9));
  accumulator_ = std::max(0.0, accumulator_ - steps * kFixedStep);
  return {frameDelta_, steps};
}

void GameClock::Step() {
  ++steps_;
}

void GameClock::SetScale(float scale) {
  scale_ = std::isfinite(scale) && scale >= 0.0f ? scale : 1.0f;
}

}  // namespace bombo
