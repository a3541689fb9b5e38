#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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
  };

  // Plays on the game's current scene, which must be the game scene at rest.
  AutoMatch(Game& game, HeadlessDriver& driver) : game_(game), driver_(driver) {}

  // Plays the free mode (no ticket to mark) with this turns setting already stored.
  Result Play(double maxGameSeconds = 600.0);

 private:
  bool PressWhenShown(const char* button, double maxGameSeconds);

  Game& game_;
  HeadlessDriver& driver_;
};

}  // namespace bombo
