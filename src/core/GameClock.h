#pragma once

namespace bombo {

// Game time: real time multiplied by the game-time scale. Physics runs in fixed steps of
// kFixedStep game seconds, so at scale 2.0 it steps twice as often per real second.
class GameClock {
 public:
  static constexpr double kFixedStep = 0.02;
  // A frame longer than this much real time (three frames at 60 Hz) is cut short, so a slow
  // frame slows the game instead of making the next frame simulate ever more steps.
  static constexpr double kMaxFrameRealSeconds = 3.0 / 60.0;

  struct Frame {
    double delta = 0.0;  // game seconds this frame advanced
    int steps = 0;       // fixed physics steps due this frame
  };

  // Moves game time on by `realSeconds` times the scale.
  Frame Advance(double realSeconds);

  // Sets the game-time scale; a negative or non-finite value is taken as 1.0.
  void SetScale(float scale);
  float Scale() const { return scale_; }

  // Game seconds since the clock started.
  double Now() const { return now_; }
  // The current frame's duration in game seconds.
  float FrameDelta() const { return static_cast<float>(frameDelta_); }
  // How far game time is past the last fixed step, as a fraction of a step (for interpolation).
  float StepFraction() const { return static_cast<float>(accumulator_ / kFixedStep); }

 private:
  float scale_ = 1.0f;
  double now_ = 0.0;
  double frameDelta_ = 0.0;
  double accumulator_ = 0.0;
};

}  // namespace bombo
