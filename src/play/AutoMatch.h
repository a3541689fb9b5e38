#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Handle.h"
#include "play/MixingMeter.h"

namespace bombo {

class Game;
class RotarPalas;
class HeadlessDriver;
class Scene;
class SceneObject;

// Plays one match of the game scene as a player would, by pressing its controls: Play, a random
// ticket of 15 in the free mode (nothing is charged), the ticket's play control, then, at a
// fixed step after Play, the automatic drawing, until the fifteenth ball is racked. It presses from
// the game's step watcher, so each press falls on the same fixed step whatever the frame rate, and
// waits on nothing the layout decides: the same seed gives the same draw headless, in a window of
// any size and shape and at any speed level. Simulations, tests, the
// headless game's replay and the window's --watch use it.
class AutoMatch {
 public:
  struct Result {
    std::uint64_t seed = 0;    // the draw's number
    std::vector<int> draw;     // the numbers in the order the extractor took them
    std::vector<int> ticket;   // the ticket's marks, ascending
    double gameSeconds = 0.0;  // from the start to the fifteenth ball racked
    bool finished = false;     // all fifteen balls reached the rack in time
    // The balls in the drum, once a step from the Auto press on; the loading order left, once a
    // step the paddles stir from Play on; and the stirring before the first opening.
    MixingMeter mixing;
  };

  // Starts playing on the game's current scene, which must be the game scene at rest: from the
  // next step on, until the match ends; `onEnd` (if any) runs inside the step that racks the
  // fifteenth ball. Stops watching when destroyed.
  explicit AutoMatch(Game& game, std::function<void(const Result&)> onEnd = {});
  // The same, headless: Play() runs the driver's frames.
  AutoMatch(Game& game, HeadlessDriver& driver);
  ~AutoMatch();
  AutoMatch(const AutoMatch&) = delete;
  AutoMatch& operator=(const AutoMatch&) = delete;

  // Runs frames until the fifteenth ball is racked or `maxGameSeconds` have passed; calls
  // `everyStep`, when given, after each step from the start on.
  Result Play(double maxGameSeconds = 600.0, std::function<void()> everyStep = {});

  bool Finished() const { return result_.finished; }
  const Result& Outcome() const { return result_; }

  // A draw in the form the simulations list it: "seed 77: 16 9 2 ...".
  static std::string Listed(std::uint64_t seed, const std::vector<int>& draw);

 private:
  void OnStep();
  bool Shown(std::string_view path) const;
  void Record();
  void SampleOrder();

  Game& game_;
  HeadlessDriver* driver_ = nullptr;
  Scene* scene_ = nullptr;
  std::function<void(const Result&)> onEnd_;
  std::function<void()> everyStep_;
  Handle<SceneObject> ballSet_;  // the set in the drum, once the drawing has begun
  Handle<SceneObject> loaded_;   // the set, from the first step on
  RotarPalas* rotor_ = nullptr;
  double stirred_ = -1.0;                     // the rotor's stirring at the last order sample
  std::vector<std::function<bool()>> moves_;  // each says when it is done; one at a time
  std::size_t move_ = 0;
  std::uint64_t playPressed_ = 0;  // the draw's step at which Play was pressed
  double start_ = 0.0;
  Result result_;
};

}  // namespace bombo
