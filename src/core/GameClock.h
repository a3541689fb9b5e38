#pragma once

#include <cstdint>

namespace bombo {

// Game time: real time multiplied by the game-time scale, spent in fixed steps of kFixedStep
// game seconds, so at scale 2.0 the game steps twice as often per real second. Game time moves
// only by whole steps: everything that happens in game time happens at a step, and a draw is the
// same whatever the frame rate.
class GameClock {
 public:
  static constexpr double kFixedStep = 0.02;
  // Two game times closer than this are the same instant: a call due at the time of a step runs
  // at that step, however the sums behind the two times were rounded.
  static constexpr double kSameInstant = 1e-7;
  // A frame longer than this much real time (three frames at 60 Hz) is cut short, so a slow
  // frame slows the game instead of making the next frame simulate ever more steps.
  static constexpr double kMaxFrameRealSeconds = 3.0 / 60.0;

  struct Frame {
    double delta = 0.0;  // game seconds this frame brought (spent in whole steps)
    int steps = 0;       // fixed steps due this frame
  };

  // Takes in `realSeconds` of real time times the scale; returns the steps now due. Game time
  // itself moves on with each Step().
  Frame Advance(double realSeconds);
  // Moves game time on by one fixed step.
  void Step();

  // Sets the game-time scale; a negative or non-finite value is taken as 1.0.
  void SetScale(float scale);
  float Scale() const { return scale_; }

  // Game seconds since the clock started: the time of the last fixed step.
  double Now() const { return static_cast<double>(steps_) * kFixedStep; }
  // Fixed steps since the clock started.
  std::uint64_t Steps() const { return steps_; }
  // The current frame's duration in game seconds.
  float FrameDelta() const { return static_cast<float>(frameDelta_); }
  // How far game time is past the last fixed step, as a fraction of a step (for interpolation).
  float StepFraction() const { return static_cast<float>(accumulator_ / kFixedStep); }

 private:
  float scale_ = 1.0f;
  std::uint64_t steps_ = 0;
  double frameDelta_ = 0.0;
  double accumulator_ = 0.0;
};

}  // namespace bombo
