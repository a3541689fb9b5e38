// A player who lets Auto draw some balls, stops it and goes on by Manual, pressing Manual the
// moment it is usable: at every moment after Auto-off, with frames as long as a loaded machine
// gives, every press must lead to a ball or give the buttons back, and the draw must end.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "JuegoGame.h"
#include "core/GameClock.h"
#include "core/Random.h"

namespace bombo {
namespace {

// Game seconds Manual may stay unusable while a draw is on before the match counts as stalled:
// a ball with turns set takes a few seconds, a round change five more.
constexpr double kStallBound = 60.0;

struct Play {
  std::uint64_t seed;
  int offAfterFrames;  // frames from the sixth ball racked to the Auto-off press
  bool longFrames;     // frames of a loaded machine: as long as the clock takes, now and then
};

class Player {
 public:
  explicit Player(const Play& play) : g_(play.seed), random_(play.seed * 31 + 7), play_(play) {}

  void Frame() {
    const bool slow = play_.longFrames && random_.Range(0, 3) == 0;
    g_.game.Frame(slow ? GameClock::kMaxFrameRealSeconds * 2 : 1.0 / 60.0);
  }
  bool ManualUsable() { return g_.Shown("BtnManual") && g_.Button("BtnManual").Interactable(); }
  // Presses Manual whenever it is usable until `racked` balls are in the rack; false when
  // Manual stays unusable for too long.
  bool ManualUntil(int racked) {
    double unusableSince = g_.game.Clock().Now();
    while (g_.Racked() < racked) {
      if (ManualUsable()) {
        g_.Press("BtnManual");
        unusableSince = g_.game.Clock().Now();
      } else if (g_.game.Clock().Now() - unusableSince > kStallBound) {
        return false;
      }
      Frame();
    }
    return true;
  }

  void Run() {
    g_.StartMatch();
    ASSERT_TRUE(ManualUntil(2)) << "Manual stalled with " << g_.Racked() << " racked";
    while (!ManualUsable()) Frame();  // the nozzle heads home
    ASSERT_TRUE(g_.Press("BtnSpeed"));
    ASSERT_TRUE(g_.Press("BtnVueltas"));
    ASSERT_TRUE(g_.Press("BtnAuto"));
    for (int frames = 0; g_.Racked() < 6; ++frames) {
      ASSERT_LT(frames, 60 * 600) << "Auto never racked six balls";
      Frame();
    }
    for (int i = 0; i < play_.offAfterFrames; ++i) Frame();
    ASSERT_TRUE(g_.Press("BtnAutoOff"));
    ASSERT_TRUE(ManualUntil(15)) << "Manual stalled with " << g_.Racked() << " racked";
    EXPECT_EQ(g_.Racked(), 15);
  }

 private:
  test::JuegoGame g_;
  Random random_;
  Play play_;
};

TEST(ManualAfterAuto, EveryManualPressAfterAutoOffLeadsToABallOrGivesTheButtonsBack) {
  for (std::uint64_t seed : {2u, 3u})
    for (bool longFrames : {false, true})
      for (int offset = 0; offset <= 98; offset += 7) {
        SCOPED_TRACE("seed " + std::to_string(seed) + (longFrames ? ", long frames" : "") +
                     ", Auto-off " + std::to_string(offset) + " frames after the sixth ball");
        Player player({seed, offset, longFrames});
        player.Run();
        if (HasFatalFailure()) return;
      }
}

}  // namespace
}  // namespace bombo
