#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "scenes/MixingMeter.h"

namespace bombo {

class Game;
class HeadlessDriver;

// Plays one match of the game scene as a player would, by pressing its buttons: Play, then the
// automatic drawing, until the fifteenth ball is racked. Simulations, tests and the headless
// game use it.
class AutoMatch {
 public:
  struct Result {
    std::vector<int> draw;     // the numbers in the order the extractor took them
    double gameSeconds = 0.0;  // from the Play press to the fifteenth ball racked
    bool finished = false;     // all fifteen balls reached the rack in time
    MixingMeter mixing;        // the balls in the drum, once a frame from the Auto press on
  };

  // Plays on the game's current scene, which must be the game scene at rest.
  AutoMatch(Game& game, HeadlessDriver& driver) : game_(game), driver_(driver) {}

  // Plays the free mode (no ticket to mark) with this turns setting already stored; calls
  // `everyFrame`, when given, before each frame from the Play press on.
  Result Play(double maxGameSeconds = 600.0, std::function<void()> everyFrame = {});

 private:
  bool PressWhenShown(const char* button, double maxGameSeconds);
  void Watch() const {
    if (everyFrame_) everyFrame_();
  }

  Game& game_;
  HeadlessDriver& driver_;
  std::function<void()> everyFrame_;
};

}  // namespace bombo
