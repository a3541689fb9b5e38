#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <set>
#include <string>

#include "JuegoGame.h"
#include "TicketGame.h"
#include "core/Prefs.h"
#include "ticket/Formato.h"

namespace bombo {
namespace {

using test::JuegoGame;
using test::PrizeFor;
using test::TicketGame;

// Balls taken by the extractor and not yet in the rack: out of the ball set, still in play.
int OnTheirWay(JuegoGame& g) {
  const SceneObject* set = g.scene().FindWithTag("bolaPadre");
  int count = 0;
  for (SceneObject* ball : g.scene().FindAllWithTag("bola")) count += ball->Parent() != set;
  return count;
}

bool OnTheNozzle(const SceneObject& ball) {
  return ball.Parent() && ball.Parent()->Name() == "ToberaMueve";
}

// Runs until fifteen distinct balls are racked, checking every frame that at most one ball is on
// its way and, with `turning`, that the paddles turn while the draw goes on.
void DrawsToTheEnd(JuegoGame& g, double seconds, bool turning = false) {
  int most = 0;
  bool stopped = false;
  g.Until(
      [&] {
        most = std::max(most, OnTheirWay(g));
        if (turning && g.saca().CuentaBolas < 15 && !g.rotor().palasOnOff) stopped = true;
        return g.Racked() == 15;
      },
      seconds, "fifteen balls racked");
  EXPECT_LE(most, 1) << "two balls were on their way at once";
  EXPECT_FALSE(stopped) << "the paddles stood still while balls were asked for";
  std::set<std::string> names;
  for (SceneObject* ball : g.scene().FindAllWithTag("bolaOff")) names.insert(ball->Name());
  EXPECT_EQ(names.size(), 15u);
}

// --- toggles of the drawing mode while a ball is on its way

struct WayMoment {
  const char* name;
  std::function<bool(JuegoGame&)> reached;
  friend void PrintTo(const WayMoment& moment, std::ostream* out) { *out << moment.name; }
};

struct Toggle {
  const char* name;
  std::vector<const char*> presses;  // the buttons, in order, within one frame
};

class ToggleWhileABallIsOnItsWay : public ::testing::TestWithParam<std::tuple<WayMoment, Toggle>> {
};

// Seen on seeds 5, 6 and 7: the extractor opened again, the first ball's release let go of the
// second, the first stayed on the nozzle for good and the draw never ended.
TEST_P(ToggleWhileABallIsOnItsWay, NeverTakesASecondBallAndTheDrawEnds) {
  // Named, not a structured binding: Clang 14 cannot capture a binding in the lambdas below.
  const WayMoment& moment = std::get<0>(GetParam());
  const Toggle& toggle = std::get<1>(GetParam());
  for (std::uint64_t seed : {5, 6, 7}) {
    SCOPED_TRACE(seed);
    JuegoGame g(seed);
    g.StartMatch();
    ASSERT_TRUE(g.Press("BtnAuto"));
    g.Until([&] { return moment.reached(g); }, 60.0, moment.name);
    for (const char* button : toggle.presses) g.Press(button);
    // Whatever mode the toggles left, the player goes on drawing by hand.
    int most = 0;
    g.Until(
        [&] {
          most = std::max(most, OnTheirWay(g));
          if (g.Shown("BtnManual")) g.Press("BtnManual");
          return g.Racked() == 15;
        },
        400.0, "fifteen balls racked");
    EXPECT_LE(most, 1) << "two balls were on their way at once";
    EXPECT_EQ(g.saca().CuentaBolas, 15);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ToggleWhileABallIsOnItsWay,
    ::testing::Combine(::testing::Values(WayMoment{"lifted",
                                                   [](JuegoGame& g) {
                                                     SceneObject* ball = g.saca().bola.Get();
                                                     return g.saca().CuentaBolas == 2 &&
                                                            !g.saca().bolaMueve && ball &&
                                                            OnTheNozzle(*ball);
                                                   }},
                                         WayMoment{"chute",
                                                   [](JuegoGame& g) {
                                                     SceneObject* ball = g.saca().bola.Get();
                                                     return g.saca().CuentaBolas == 3 && ball &&
                                                            !OnTheNozzle(*ball) &&
                                                            ball->Tag() == "bola";
                                                   }},
                                         WayMoment{"arriving",
                                                   [](JuegoGame& g) { return g.Racked() == 4; }}),
                       ::testing::Values(Toggle{"offThenManual", {"BtnAutoOff", "BtnManual"}},
                                         Toggle{"offThenAuto", {"BtnAutoOff", "BtnAuto"}})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// --- the turns setting back to 0 while a request waits

struct TurnsMoment {
  const char* name;
  bool automatic;
  // Reached once a ball request's delayed part is pending.
  std::function<bool(JuegoGame&)> reached;
  friend void PrintTo(const TurnsMoment& moment, std::ostream* out) { *out << moment.name; }
};

class TurnsToZero : public ::testing::TestWithParam<TurnsMoment> {};

// The pending part of the request still counted passes with the setting at 0: the first pass
// stopped the paddles, and the rest of the balls came from a drum nobody stirred.
TEST_P(TurnsToZero, LeavesThePaddlesTurningForTheRestOfTheDraw) {
  const TurnsMoment& moment = GetParam();
  JuegoGame g(3, 0, 10);
  g.StartMatch();
  ASSERT_TRUE(g.Press(moment.automatic ? "BtnAuto" : "BtnManual"));
  g.Until([&] { return moment.reached(g); }, 120.0, moment.name);
  while (g.rotor().vueltas != 0) g.Press("BtnVueltas");
  if (!moment.automatic) {
    g.Until([&] { return g.Racked() == 1; }, 60.0, "the asked-for ball");
    g.Until([&] { return g.Button("BtnManual").Interactable(); }, 5.0, "the manual buttons");
    ASSERT_TRUE(g.Press("BtnAuto"));
  }
  DrawsToTheEnd(g, 400.0, true);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, TurnsToZero,
    ::testing::Values(
        // Within two seconds of a ball's arrival, with the next request's turns to come.
        TurnsMoment{"delayedRequest", true, [](JuegoGame& g) { return g.Racked() == 1; }},
        // Within a fifth of a second of a request, before the turn trigger opens.
        TurnsMoment{"justAsked", false, [](JuegoGame& g) { return g.rotor().pedidoPendiente; }}),
    [](const auto& info) { return std::string(info.param.name); });

// With no turns the paddles turn at every moment of a draw a ball is asked for, toggles of the
// mode and a change of the turns setting included: no moment is left for the scene to start
// them again, which is why nothing binds RotarPalas::ActivarPalas.
TEST(Paddles, WithNoTurnsTheyTurnWheneverABallIsAskedFor) {
  JuegoGame g(11);
  g.StartMatch();
  ASSERT_TRUE(g.Press("BtnAuto"));
  g.Until([&] { return g.Racked() == 2; }, 60.0, "two balls");
  g.Press("BtnAutoOff");
  g.Press("BtnAuto");
  g.Until([&] { return g.Racked() == 4; }, 60.0, "four balls");
  g.Press("BtnVueltas");  // to 1: the paddles stand still between balls
  g.Until([&] { return g.Racked() == 5; }, 60.0, "five balls");
  for (int press = 0; press < 10; ++press) g.Press("BtnVueltas");  // back to 0
  ASSERT_EQ(g.rotor().vueltas, 0);
  DrawsToTheEnd(g, 400.0, true);
}

// --- restart at each phase of a finished draw: its prize reaches the balance exactly once

struct PrizeMoment {
  const char* name;
  std::function<bool(TicketGame&)> reached;
  friend void PrintTo(const PrizeMoment& moment, std::ostream* out) { *out << moment.name; }
};

int Number(const SceneObject& ball) {
  int number = 0;
  std::from_chars(ball.Name().data(), ball.Name().data() + ball.Name().size(), number);
  return number;
}

class RestartAfterTheDraw : public ::testing::TestWithParam<PrizeMoment> {};

// A restart during the statistics lost the prize and let the leftover reveal show "no prize" in
// the next match; a restart during or after the presentation left its new-match control to
// show up in the next match, whose ticket it then restarted.
TEST_P(RestartAfterTheDraw, PaysThePrizeOnceAndLeavesNothingInTheNextMatch) {
  const PrizeMoment& moment = GetParam();
  TicketGame g(test::WithBalance(50000.0f, 2));
  g.ToTicket();
  for (int n = 1; n <= 20; ++n) g.Tap(n);
  ASSERT_EQ(g.boleto().counApuesta, 20);
  ASSERT_TRUE(g.Press("BtnAuto"));
  const float paid = 50000.0f - 38760.0f;
  ASSERT_EQ(g.Stored(), paid);
  std::set<int> drawn;
  g.Until(
      [&] {
        if (SceneObject* ball = g.saca().bola.Get()) drawn.insert(Number(*ball));
        return moment.reached(g);
      },
      400.0, moment.name);
  ASSERT_EQ(drawn.size(), 15u);
  int matches = 0;
  for (int n : drawn) matches += n <= 20;
  ASSERT_GE(matches, 11) << "this seed's draw pays no prize";
  const float won = paid + static_cast<float>(PrizeFor(matches));

  g.Restart();
  EXPECT_EQ(g.puntos().puntos, won);
  EXPECT_EQ(g.Stored(), won);
  EXPECT_EQ(g.Text("Canvas/Boleto/BtnPremioPadre/TexPuntos/Text").Text(), FormatoF1(won));
  g.ToTicket();
  g.driver.RunFor(12.0);
  EXPECT_FALSE(g.Shown("BtnNuevoJuego")) << "the last match's new-match control";
  EXPECT_FALSE(g.Shown("BoletoFinal/Tablero/Resultado/NoGana")) << "the last reveal's notice";
  EXPECT_EQ(g.presentation().GetInt("premios"), 0);
  EXPECT_EQ(g.puntos().puntos, won);
  EXPECT_EQ(g.Stored(), won);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, RestartAfterTheDraw,
    ::testing::Values(
        PrizeMoment{"lastBallRolling",
                    [](TicketGame& g) {
                      SceneObject* ball = g.saca().bola.Get();
                      return g.boleto().SorteoTerminado() && ball && ball->Tag() == "bola";
                    }},
        PrizeMoment{"cameraGlide",
                    [](TicketGame& g) { return g.Racked() == 15 && g.Reveals() == 0; }},
        PrizeMoment{"statistics",
                    [](TicketGame& g) { return g.Reveals() == 1 && !g.log.Contains("Premio"); }},
        PrizeMoment{"presentation",
                    [](TicketGame& g) { return g.presentation().GetInt("premios") == 1; }},
        PrizeMoment{"credited",
                    [](TicketGame& g) {
                      return g.presentation().GetInt("premios") == 2 &&
                             g.puntos().puntos != 50000.0f - 38760.0f;
                    }},
        PrizeMoment{"newMatchControl", [](TicketGame& g) { return g.Shown("BtnNuevoJuego"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a ball the extractor never took

// Found by the chaos player: with the paddles standing still (turns set) balls could still be in
// the funnel when the drum closed; they rolled off its top, down the chute and into the rack,
// and the ticket marked them as drawn. Only a ball the extractor took is racked.
TEST(Collector, PutsABallThatWasNeverDrawnBackInTheDrum) {
  JuegoGame g(4);
  g.StartMatch();
  SceneObject* ball = g.scene().FindWithTag("bolaPadre")->Child(0);
  const std::string name = ball->Name();
  ball->SetPosition(measures::kCollectorTriggerCentre + glm::vec3(0.0f, 0.02f, 0.0f));
  g.driver.RunFor(1.0);
  EXPECT_EQ(g.Racked(), 0);
  EXPECT_EQ(ball->Tag(), "bola");
  EXPECT_LT(glm::length(glm::vec2(ball->Position())), measures::kDrumRadius);
  EXPECT_EQ(g.prefs->GetInt("PreGuardar" + name), 0) << "the ticket marked a ball never drawn";
  EXPECT_EQ(g.recoje().cuenta, 0);
  // The draw goes on with all twenty-five in the drum.
  ASSERT_TRUE(g.Press("BtnAuto"));
  DrawsToTheEnd(g, 400.0);
}

}  // namespace
}  // namespace bombo
