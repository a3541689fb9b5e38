#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "JuegoGame.h"
#include "core/ChiSquare.h"
#include "core/Keys.h"
#include "core/Prefs.h"

namespace bombo {
namespace {

using test::JuegoGame;

// A press of a button after some game seconds.
struct Press {
  double after;
  std::string button;
};

// One way a player reaches the drum's first opening: the turns setting stored before the scene,
// what happens before the measured Play (a whole match and its restart, say), and the presses
// once the match buttons are up.
struct Path {
  std::string name;
  int turns = 0;
  std::function<void(JuegoGame&)> before;
  std::vector<Press> presses;
};

void PrintTo(const Path& path, std::ostream* out) {
  *out << path.name;
}

void PressAll(JuegoGame& g, const std::vector<Press>& presses) {
  for (const auto& press : presses) {
    g.driver.RunFor(press.after);
    g.Press(press.button);
  }
}

// A restart once the advert was shown, with the turns button taken round to 0 while the camera
// heads back: the paddles turn over an empty drum until Play.
void RestartTurningTheEmptyDrum(JuegoGame& g) {
  g.StartMatch();
  g.Press("BtnAuto");
  g.Until([&] { return g.Racked() == 2; }, 60.0, "two balls racked");
  ASSERT_TRUE(g.PressRestart());
  for (int press = 0; press < 11; ++press) g.Press("BtnVueltas");
  ASSERT_EQ(g.rotor().vueltas, 0);
  ASSERT_TRUE(g.rotor().palasOnOff);
  g.Until([&] { return g.Shown("BtnPlay"); }, 30.0, "Play after the restart");
}

// Game seconds the paddles turned with the balls in the drum, from the measured Play to the
// extractor's first opening, counted here step by step apart from the rotor's own count.
double StirredBeforeTheFirstOpening(const Path& path) {
  JuegoGame g(1, 0, path.turns);
  if (path.before) path.before(g);
  double stirred = 0.0;
  std::optional<double> atOpening;
  g.game.WatchSteps([&] {
    if (atOpening) return;
    // A ball in the trigger is taken in the step that opens it: the trigger shuts at once.
    if (g.Object("SacaBola").ColliderEnabled() || g.saca().CuentaBolas > 0) atOpening = stirred;
    const RotarPalas& rotor = g.rotor();
    const bool turning = rotor.rRotacion != glm::vec3(0.0f) || rotor.rRotacion1 != glm::vec3(0.0f);
    if (rotor.palasOnOff && turning) stirred += GameClock::kFixedStep;
  });
  g.StartMatch();
  PressAll(g, path.presses);
  EXPECT_TRUE(g.driver.RunUntil([&] { return atOpening.has_value(); }, 120.0))
      << "no opening on the path " << path.name;
  g.game.WatchSteps({});
  return atOpening.value_or(0.0);
}

class FirstOpening : public ::testing::TestWithParam<Path> {};

// The balls go in in number order: an opening before the paddles have stirred them for the hold
// draws from the tubes' bottoms.
TEST_P(FirstOpening, ComesOnlyAfterTheStirringHold) {
  EXPECT_GE(StirredBeforeTheFirstOpening(GetParam()), RotarPalas::kMezclaInicial - 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPath, FirstOpening,
    ::testing::Values(
        Path{"ManualWithoutTurns", 0, {}, {{0.0, "BtnManual"}}},
        Path{"AutomaticWithoutTurns", 0, {}, {{0.0, "BtnAuto"}}},
        Path{"TheTurnTrigger", 1, {}, {{0.0, "BtnManual"}}},
        Path{"AutomaticWithTurns", 3, {}, {{0.0, "BtnAuto"}}},
        // 10 wraps to 0 while the request waits for the passes.
        Path{"TurnsBackToZeroWithAManualRequestWaiting",
             10,
             {},
             {{0.0, "BtnManual"}, {0.3, "BtnVueltas"}}},
        Path{"TurnsBackToZeroWithAnAutomaticRequestWaiting",
             10,
             {},
             {{0.0, "BtnAuto"}, {0.3, "BtnVueltas"}}},
        // The paddles stop for the new setting while the opening is held.
        Path{"TurnsSetWhileAManualOpeningIsHeld", 0, {}, {{0.0, "BtnManual"}, {0.5, "BtnVueltas"}}},
        Path{"TurnsSetWhileAnAutomaticOpeningIsHeld",
             0,
             {},
             {{0.0, "BtnAuto"}, {0.5, "BtnVueltas"}}},
        Path{"AutomaticOffThenManual",
             0,
             {},
             {{0.0, "BtnAuto"}, {0.5, "BtnAutoOff"}, {0.1, "BtnManual"}}},
        Path{"AutomaticOffThenTurnsBackToZero",
             10,
             {},
             {{0.0, "BtnAuto"}, {0.5, "BtnAutoOff"}, {0.1, "BtnVueltas"}}},
        Path{"AutomaticOffAndOnAgain",
             0,
             {},
             {{0.0, "BtnAuto"}, {0.5, "BtnAutoOff"}, {0.1, "BtnAuto"}}},
        Path{"SpeedChangedWhileTheOpeningIsHeld",
             0,
             {},
             {{0.0, "BtnManual"}, {0.5, "BtnSpeed"}, {0.5, "BtnSpeed"}}},
        Path{"ARestartWithThePaddlesTurningOverTheEmptyDrum",
             0,
             RestartTurningTheEmptyDrum,
             {{0.0, "BtnManual"}}}),
    [](const auto& info) { return info.param.name; });

// The first ball over many seeds on the way a player once skipped the stirring: turns stored at
// 10, Play, Manual, and the turns button pressed once (10 wraps to 0) while the request waits.
TEST(FirstBallLongRun, TurnsBackToZeroWithARequestWaitingDrawsEveryNumberAlike) {
  const char* wanted = std::getenv("BOMBO_FIRST_BALL_SEEDS");
  if (!wanted) GTEST_SKIP() << "set BOMBO_FIRST_BALL_SEEDS to run it";
  const long seeds = std::atol(wanted);
  std::array<long, 25> first{};
  for (long seed = 1; seed <= seeds; ++seed) {
    JuegoGame g(static_cast<std::uint64_t>(seed), 0, 10);
    g.StartMatch();
    g.Press("BtnManual");
    g.driver.RunFor(0.3);
    g.Press("BtnVueltas");
    g.Until([&] { return g.saca().CuentaBolas == 1; }, 120.0, "the first ball");
    ++first[static_cast<std::size_t>(keys::BallNumber(g.saca().bola.Get()->Name()) - 1)];
  }
  const double x2 = ChiSquareStatistic(first, static_cast<double>(seeds) / 25.0);
  const double p = ChiSquarePValue(x2, 24);
  std::printf("first ball over seeds 1-%ld: chi-square %.1f, 24 degrees of freedom, p = %.4f\n",
              seeds, x2, p);
  for (std::size_t n = 0; n < first.size(); ++n) std::printf(" %zu:%ld", n + 1, first[n]);
  std::printf("\n");
  EXPECT_GT(p, 0.001);
}

}  // namespace
}  // namespace bombo
