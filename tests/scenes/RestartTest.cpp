#include <gtest/gtest.h>

#include <set>

#include "JuegoGame.h"
#include "core/Prefs.h"
#include "platform/scene/VectorMath.h"

namespace bombo {
namespace {

using test::JuegoGame;

// After a restart, the next match must play to its end like a fresh one.
void ExpectAFullNextMatch(JuegoGame& g) {
  g.Until([&] { return g.Shown("BtnPlay"); }, 20.0, "Play after the restart");
  const auto statistics = g.Reveals();
  EXPECT_EQ(g.saca().CuentaBolas, 0);
  EXPECT_EQ(g.recoje().cuenta, 0);
  // The fresh balls stay in their tubes until Play.
  g.driver.RunFor(4.0);
  for (SceneObject* ball : g.scene().FindAllWithTag("bola"))
    EXPECT_GT(ball->Position().y, measures::kLidY) << ball->Name();
  EXPECT_EQ(g.Reveals(), statistics);  // no statistics of the old match
  g.StartMatch();
  g.Press("BtnAuto");
  g.Until([&] { return g.Racked() == 15; }, 240.0, "fifteen balls in the next match");
  std::set<std::string> names;
  for (SceneObject* ball : g.scene().FindAllWithTag("bolaOff")) names.insert(ball->Name());
  EXPECT_EQ(names.size(), 15u);
  g.Until([&] { return g.Reveals() == statistics + 1; }, 10.0, "this match's statistics");
}

// Found by the chaos player: with turns set the paddles stand still while the balls fall in, and
// a restart left them wherever they had stopped. A blade under the opening held balls in the
// funnel until the drum closed over them; they rolled off into the rack as if drawn.
TEST(Restart, LeavesThePaddlesWhereAFreshDrumHasThemSoEveryBallFallsIn) {
  // Where the paddles happened to stop, inner and outer set: blades under the opening.
  for (const glm::vec2 stopped : {glm::vec2(-171.9f, 25.6f), glm::vec2(90.0f, -63.0f),
                                  glm::vec2(210.0f, -147.0f), glm::vec2(345.0f, -241.5f)}) {
    SCOPED_TRACE(std::to_string(stopped.x));
    JuegoGame g(2, 0, 3);
    g.StartMatch();
    ASSERT_TRUE(g.Press("BtnAuto"));
    g.Until([&] { return g.Racked() == 1; }, 60.0, "a ball");
    g.rotor().palaInt->SetLocalRotation(EulerDegrees(glm::vec3(0.0f, 0.0f, stopped.x)));
    g.rotor().palaExt->SetLocalRotation(EulerDegrees(glm::vec3(0.0f, 0.0f, stopped.y)));
    ASSERT_TRUE(g.PressRestart());
    g.Until([&] { return g.Shown("BtnPlay"); }, 20.0, "Play after the restart");
    g.boleto().modo = true;
    ASSERT_TRUE(g.Press("BtnPlay"));
    g.driver.RunFor(8.0);
    EXPECT_EQ(g.Racked(), 0) << "balls reached the rack without the extractor";
    for (SceneObject* ball : g.scene().FindAllWithTag("bola"))
      EXPECT_LT(glm::length(glm::vec2(ball->Position())), measures::kDrumRadius) << ball->Name();
  }
}

TEST(Restart, BetweenAManualRequestAndItsBallGivesTheNextMatchItsManualButtons) {
  JuegoGame g;
  g.StartMatch();
  g.Press("BtnManual");
  ASSERT_FALSE(g.Button("BtnManual").Interactable());
  ASSERT_TRUE(g.PressRestart());
  g.Until([&] { return g.Shown("BtnPlay"); }, 20.0, "Play after the restart");
  g.StartMatch();
  EXPECT_TRUE(g.Button("BtnManual").Interactable());
  EXPECT_TRUE(g.Press("BtnManual"));
  g.Until([&] { return g.Racked() == 1; }, 30.0, "a ball in the next match");
}

struct Moment {
  const char* name;
  friend void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }
  std::function<bool(JuegoGame&)> reached;
  bool automatic;
  int turns;
};

class RestartAt : public ::testing::TestWithParam<Moment> {};

TEST_P(RestartAt, LeavesTheNextMatchFullyWorking) {
  const Moment& moment = GetParam();
  JuegoGame g(7, 0, moment.turns);
  g.boleto().modo = true;
  ASSERT_TRUE(g.Press("BtnPlay"));
  if (moment.automatic) {
    g.Until([&] { return g.Shown("BtnAuto"); }, 30.0, "the match buttons");
    g.Press("BtnAuto");
  }
  g.Until([&] { return moment.reached(g); }, 240.0, moment.name);
  ASSERT_TRUE(g.PressRestart());
  ExpectAFullNextMatch(g);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, RestartAt,
    ::testing::Values(
        // The restart is offered once the camera has glided to the nozzle, right after the drum
        // is loaded: while the balls fall there is no restart to press.
        Moment{"loading",
               [](JuegoGame& g) {
                 EXPECT_TRUE(g.game.Clock().Now() > 3.0 || !g.Shown("BtnReinicio"))
                     << "a restart offered while the balls fall";
                 return g.Shown("BtnReinicio");
               },
               false, 0},
        // The pull lasts less than a frame; take the ball by hand and restart before it arrives.
        Moment{"pulled",
               [](JuegoGame& g) {
                 if (!g.Object("SacaBola").ColliderEnabled()) return false;
                 SceneObject* ball = g.scene().FindWithTag("bola");
                 g.scene().Invoke([&] { g.saca().OnTriggerEnter(*ball); });
                 return g.saca().bolaMueve;
               },
               true, 0},
        Moment{"lifted",
               [](JuegoGame& g) { return g.saca().CuentaBolas == 2 && !g.saca().bolaMueve; }, true,
               0},
        Moment{"roundChange", [](JuegoGame& g) { return g.Racked() == 8; }, true, 0},
        Moment{"turnsCounting", [](JuegoGame& g) { return g.rotor().pedidoPendiente; }, true, 2},
        Moment{"endOfMatch",
               [](JuegoGame& g) { return g.saca().CuentaBolas == 15 && !g.rotor().palasOnOff; },
               true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bombo
