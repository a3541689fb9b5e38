#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/FinishedDraw.h"
#include "presentation/AvisoRepeticion.h"

namespace bombo {

class Game;
class HeadlessDriver;
class Prefs;
class Scene;

// Plays a kept draw again exactly, in a game of its own: the draw's seed, its settings at its
// start, the kept ticket marked (in the free mode: a replay stakes nothing) once the ticket
// shows, and every kept press of the draw machine at its step, pressed from the game's step
// watcher so that it falls on the same fixed step whatever the frame rate. The screen says it is
// a replay. The replay's game keeps no history and plays on a store of its own, in memory.
class DrawReplay {
 public:
  struct Result {
    std::uint64_t seed = 0;
    std::vector<int> draw;  // the numbers in the order the extractor took them
    bool finished = false;  // the fifteenth ball is racked
    // Kept presses the replay's controls refused: a replay that is not the kept draw.
    std::vector<std::string> refused;
  };

  // Whether a kept draw can be played again, as far as its row tells: kept with its presses, not
  // damaged on the disk, and not by other physics.
  static bool Replayable(const FinishedDraw& kept);
  // Why a kept draw cannot be played again here, or nothing: kept without the presses that
  // decided it, or drawn by other physics (another fingerprint), whose presses here would draw
  // other balls. A draw kept before draws carried their physics is played headless first: it is
  // played again only when that gives its fifteen numbers.
  static std::optional<std::string> WhyNot(const FinishedDraw& kept);
  static constexpr const char* kOtherPhysics =
      "it was drawn by other physics (another version of the game), so its presses would draw "
      "other balls here";
  // Stores in `prefs`, before the replay's game scene loads, the speed and turns settings the
  // kept draw began with: those it ended with, less its presses of the two buttons.
  static void Prepare(Prefs& prefs, const FinishedDraw& kept);
  // Stores in a replay's own `prefs` the player's language and sound settings, so that the
  // replay speaks and sounds as the player's game does.
  static void TakeSettings(Prefs& prefs, const Prefs& player);

  // Starts replaying on the game's current scene, which must be a fresh game scene of a game
  // seeded with the kept draw's seed; `onEnd` runs inside the step that racks the fifteenth ball.
  // The replay's notice lies over the whole screen and takes every press, so that nobody plays
  // into a replay; with `onLeave`, a control on it leaves the replay.
  // A draw that cannot be played again here (`refusal`, from WhyNot) shows its notice saying so
  // and plays nothing.
  DrawReplay(Game& game, FinishedDraw kept, std::function<void(const Result&)> onEnd = {},
             std::function<void()> onLeave = {}, std::optional<std::string> refusal = {});
  // The same, headless: Play() runs the driver's frames.
  DrawReplay(Game& game, HeadlessDriver& driver, FinishedDraw kept);
  ~DrawReplay();
  DrawReplay(const DrawReplay&) = delete;
  DrawReplay& operator=(const DrawReplay&) = delete;

  Result Play(double maxGameSeconds = 900.0);
  bool Finished() const { return result_.finished; }
  const Result& Outcome() const { return result_; }

  // The line a replay prints when its fifteenth ball is racked: "draw 5: 23 16 4 ...".
  static std::string Listed(std::uint64_t seed, const std::vector<int>& draw);

 private:
  void OnStep();
  void PressDue();
  void ShowNotice(bool refused);
  bool MarkTicket();
  bool PressControl(const std::string& control);
  void Record();

  Game& game_;
  HeadlessDriver* driver_ = nullptr;
  Scene* scene_ = nullptr;
  FinishedDraw kept_;
  std::function<void(const Result&)> onEnd_;
  std::function<void()> onLeave_;
  std::size_t next_ = 0;  // the next kept press
  bool marked_ = false;
  std::optional<AvisoRepeticion> notice_;
  Result result_;
};

}  // namespace bombo
