#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bombo {

class Game;
class HeadlessDriver;

// Plays one whole match as a player would, pressing the controls on screen: the title scene's
// Play when the game opens there, the drum's Play, a ticket (a random one, chosen numbers or the
// free mode), the ticket's play control, automatic drawing, the statistics and the prize
// presentation to their end, and the save once it can be made. The headless game and the
// end-to-end tests use it.
class PlayerMatch {
 public:
  struct Ticket {
    enum class Kind { Random, Marks, Free };
    Kind kind = Kind::Random;
    int random = 15;         // Random: the count asked for
    std::vector<int> marks;  // Marks and Free: the cells tapped, in this order
  };

  struct Options {
    Ticket ticket;
    bool save = false;  // press the save control once it is usable
  };

  struct Result {
    bool finished = false;                // every step was reached in time
    bool fromTitle = false;               // the match began in the title scene
    bool freeMode = false;                // played without a stake, as asked or for want of points
    std::vector<int> ticket;              // the numbers marked when the draw began, ascending
    std::vector<int> draw;                // the numbers in the order the extractor took them
    std::uint64_t seed = 0;               // the draw's number
    std::vector<int> matches;             // the drawn numbers that were marked, in the order drawn
    std::vector<std::string> statistics;  // the six lines of the final ticket
    float price = 0.0f;                   // what the ticket cost
    int prize = 0;                        // what the result paid
    std::string prizeText;
    float balanceBefore = 0.0f;  // the stored balance when the game scene started
    float balanceAfter = 0.0f;   // the stored balance at the end
    bool saved = false;
  };

  // Plays on `game`, which has its scenes registered: in its current scene, or, when none is
  // loaded, from the scene it opens on.
  PlayerMatch(Game& game, HeadlessDriver& driver) : game_(game), driver_(driver) {}

  Result Play(const Options& options);

 private:
  // Presses the button at `path` of the current scene once it is shown and usable.
  bool PressWhenUsable(std::string_view path, double maxGameSeconds);

  Game& game_;
  HeadlessDriver& driver_;
};

}  // namespace bombo
