#pragma once

#include <functional>

namespace bombo {

class Game;

// Drives a game with no window: 60 frames per second of simulated real time (or frames of the
// length asked for), as fast as the CPU allows. Tests and simulations run the game this way.
class HeadlessDriver {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  explicit HeadlessDriver(Game& game, double frameSeconds = kFrameSeconds)
      : game_(game), frameSeconds_(frameSeconds) {}

  // Runs one frame.
  void Frame();
  void RunFrames(int frames);
  // Runs frames until `gameSeconds` of game time have passed.
  void RunFor(double gameSeconds);
  // Runs frames until `done` holds (checked before each frame) or `maxGameSeconds` of game time
  // have passed; returns whether `done` held.
  bool RunUntil(const std::function<bool()>& done, double maxGameSeconds);

 private:
  Game& game_;
  double frameSeconds_;
};

}  // namespace bombo
