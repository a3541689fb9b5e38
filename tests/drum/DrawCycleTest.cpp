#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "JuegoGame.h"
#include "core/Prefs.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsMaterial.h"

namespace bombo {
namespace {

using test::JuegoGame;

// The game time at which `done` first holds, looked at after every step: an extractor that opens
// and takes a ball in the next step is open for one step only, within a frame.
double TimeWhen(JuegoGame& g, const std::function<bool()>& done, double seconds) {
  std::optional<double> when;
  g.game.WatchSteps([&] {
    if (!when && done()) when = g.game.Clock().Now();
  });
  EXPECT_TRUE(g.driver.RunUntil([&] { return when.has_value(); }, seconds));
  g.game.WatchSteps({});
  return when.value_or(g.game.Clock().Now());
}

TEST(DrawCycle, AutomaticDrawingOpensTheExtractorTwoSecondsAfterEachArrival) {
  JuegoGame g;
  g.StartMatch();
  g.Press("BtnAuto");
  EXPECT_FALSE(g.Shown("BtnAuto"));
  EXPECT_TRUE(g.Shown("BtnAutoOff"));
  EXPECT_FALSE(g.Shown("BtnManual"));
  g.Until([&] { return g.Racked() == 1; }, 30.0, "the first ball racked");
  const double arrival = g.game.Clock().Now();
  const double opening = TimeWhen(
      g, [&] { return g.Object("SacaBola").ColliderEnabled(); }, 5.0);
  EXPECT_NEAR(opening - arrival, 2.0, 0.05);
}

TEST(DrawCycle, AfterTheEighthBallTheTrapdoorOpensThreeSecondsLaterAndTheRoundChangesTwoAfter) {
  JuegoGame g;
  g.StartMatch();
  g.Press("BtnAuto");
  Animator& rack = *g.Object("Recogedor").Anim();
  g.Until([&] { return g.Racked() == 8; }, 120.0, "eight balls racked");
  EXPECT_EQ(g.recoje().cuenta, 8);
  EXPECT_TRUE(g.log.Contains("8  igual"));
  const double arrival = g.game.Clock().Now();
  const double opened = TimeWhen(
      g, [&] { return rack.GetInt("recogeBolas") == 9; }, 5.0);
  EXPECT_NEAR(opened - arrival, 3.0, 0.05);
  EXPECT_EQ(g.recoje().cuenta, 8);  // ball requests are refused meanwhile
  const double round2 = TimeWhen(
      g, [&] { return rack.GetInt("recogeBolas") == 0; }, 5.0);
  EXPECT_NEAR(round2 - opened, 2.0, 0.05);
  EXPECT_FALSE(g.Object("Canvas1_8").ActiveSelf());
  EXPECT_TRUE(g.Object("Canvas9_15").ActiveSelf());
  EXPECT_TRUE(g.Object("Canvas1_8Bajo").ActiveSelf());
  // The eight racked balls dropped to the lower tier.
  g.driver.RunFor(0.5);
  for (SceneObject* ball : g.scene().FindAllWithTag("bolaOff"))
    EXPECT_LT(ball->Position().y, measures::kUpperTierY - 0.05f) << ball->Name();
}

TEST(DrawCycle, TheFifteenthBallEndsTheDraw) {
  JuegoGame g;
  g.StartMatch();
  g.Press("BtnAuto");
  g.Until([&] { return g.saca().CuentaBolas == 15 && !g.rotor().palasOnOff; }, 200.0,
          "the draw's end");
  const double stopped = g.game.Clock().Now();
  // The save waits for the statistics, which it copies into the saved ticket.
  EXPECT_FALSE(g.boleto().btnGuardar->Ui()->Interactable());
  // Three seconds after the paddles stopped the racked balls face the camera's point (they may
  // turn a little later, spinning against their neighbours).
  g.Until([&] { return g.game.Clock().Now() > stopped + 3.1; }, 4.0, "three seconds");
  const glm::vec3 look = g.Object("MirarCamara").Position();
  for (SceneObject* ball : g.scene().FindAllWithTag("bolaOff")) {
    const glm::vec3 facing = ball->Rotation() * glm::vec3(0, 0, 1);
    EXPECT_GT(glm::dot(facing, glm::normalize(look - ball->Position())), 0.95f) << ball->Name();
  }
  g.Until([&] { return g.Reveals() == 1; }, 6.0, "the statistics");
  g.Until([&] { return g.boleto().btnGuardar->Ui()->Interactable(); }, 3.0,
          "the save control once the statistics are stored");
  g.Until([&] { return g.Racked() == 15; }, 10.0, "fifteen balls racked");
  // The trigger may open once more and take nothing.
  g.driver.RunFor(8.0);
  EXPECT_EQ(g.saca().CuentaBolas, 15);
  std::set<std::string> names;
  for (SceneObject* ball : g.scene().FindAllWithTag("bolaOff")) names.insert(ball->Name());
  EXPECT_EQ(names.size(), 15u);
}

class Turns : public ::testing::TestWithParam<int> {};

TEST_P(Turns, AManualRequestWaitsForTheSetNumberOfPasses) {
  JuegoGame g(1, 0, GetParam());
  g.StartMatch();
  EXPECT_EQ(g.rotor().vueltas, GetParam());
  g.rotor().tiempoMezcla = RotarPalas::kMezclaInicial;  // a drum already mixed
  g.Press("BtnManual");
  EXPECT_TRUE(g.log.Contains("RecargaVueltas"));
  g.Until([&] { return g.saca().CuentaBolas == 1; }, 60.0, "the extractor to take a ball");
  int passes = 0;
  for (const auto& line : g.log.Captured()) passes += line == "Palas";
  EXPECT_EQ(passes, GetParam());
  EXPECT_FALSE(g.rotor().palasOnOff);  // the paddles stand still between balls
  g.Until([&] { return g.Racked() == 1; }, 30.0, "the ball racked");
}

INSTANTIATE_TEST_SUITE_P(Settings, Turns, ::testing::Values(1, 3));

// Pressing the turns button while the paddles count used to stop them for good: no ball came,
// the manual buttons stayed red, and only a restart helped.
TEST(DrawCycle, ARequestWaitingForPassesSurvivesAChangeOfTheTurnsSetting) {
  for (int turns : {4, 10}) {
    JuegoGame g(1, 0, 3);
    g.StartMatch();
    g.Press("BtnManual");
    g.driver.RunFor(0.3);
    ASSERT_TRUE(g.rotor().pedidoPendiente);
    while (g.rotor().vueltas != turns % 11) g.Press("BtnVueltas");
    g.Until([&] { return g.Racked() == 1; }, 90.0, "the waiting ball to come out");
    g.Until([&] { return g.Button("BtnManual").Interactable(); }, 5.0, "the buttons back");
  }
}

// Each scene's rotor is its own: a second game made and gone on the same thread (a test, a
// simulation's next draw) once took the turn counter's rotor with it, and the first game's draw
// in the turns mode never had a ball.
TEST(DrawCycle, AGameMadeAndGoneBesideAnotherLeavesItsDrawWorking) {
  // The turn counter's passes, with turns set.
  {
    JuegoGame g(1, 0, 1);
    { JuegoGame other(2, 0, 1); }
    g.StartMatch();
    g.Press("BtnAuto");
    g.Until([&] { return g.Racked() == 1; }, 60.0, "the first ball racked");
  }
  // The end of the draw stopping the paddles, which turn without pause with no turns set.
  JuegoGame g(1);
  { JuegoGame other(2); }
  g.StartMatch();
  g.Press("BtnAuto");
  g.Until([&] { return g.saca().CuentaBolas == 15 && !g.rotor().palasOnOff; }, 300.0,
          "the draw's end stopping the paddles");
}

TEST(DrawCycle, TurnsBackToZeroDuringAMatchTurnsThePaddlesWithoutPause) {
  JuegoGame g(1, 0, 10);
  g.StartMatch();
  EXPECT_FALSE(g.rotor().palasOnOff && glm::length(g.rotor().rRotacion) > 0);
  g.Press("BtnVueltas");  // 10 wraps to 0
  EXPECT_EQ(g.prefs->GetInt("Vueltas"), 0);
  EXPECT_TRUE(g.rotor().palasOnOff);
  EXPECT_GE(g.rotor().rRotacion.z, 100.0f);
  EXPECT_LE(g.rotor().rRotacion1.z, -101.0f);
}

TEST(DrawCycle, SpeedLevelsSetTheGameTimeScaleAndTheirLabels) {
  JuegoGame g;
  EXPECT_EQ(g.prefs->GetInt("SpeedJuego"), 2);  // a first start stores level 2
  EXPECT_EQ(g.game.Clock().Scale(), 2.0f);
  UiElement& label = *g.Object("Canvas/BtnSpeed/Text").Ui();
  EXPECT_EQ(label.Text(), "2");
  const float scales[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
  for (int press = 1; press <= 5; ++press) {
    g.Press("BtnSpeed");
    const int level = (2 + press) % 5;
    EXPECT_EQ(g.prefs->GetInt("SpeedJuego"), level);
    EXPECT_EQ(g.game.Clock().Scale(), scales[level]);
    EXPECT_EQ(label.Text(), std::to_string(level));
  }
}

TEST(DrawCycle, StoredSettingsOutOfRangePlayAsTheDefaults) {
  for (auto [speed, turns] : {std::pair{9, 15}, std::pair{-3, -1}}) {
    JuegoGame g(1, speed, turns);
    EXPECT_EQ(g.game.Clock().Scale(), 2.0f);
    EXPECT_EQ(g.rotor().vueltas, 0);
    g.StartMatch();
    g.Press("BtnManual");  // must not wait for passes that never come
    g.Until([&] { return g.Racked() == 1; }, 30.0, "a ball");
  }
}

TEST(DrawCycle, TheLidsOpenOnceEachWithinHalfASecondThenTheBallsGetTheirOwnMassAndBounce) {
  JuegoGame g;
  g.Press("BtnPlay");
  std::vector<std::string> order;
  const double play = g.game.Clock().Now();
  auto& lids = g.tapas().tapas;
  std::vector<bool> open(lids.size(), false);
  g.driver.RunUntil(
      [&] {
        for (std::size_t i = 0; i < lids.size(); ++i)
          if (!open[i] && !lids[i]->ActiveSelf()) {
            open[i] = true;
            order.push_back(lids[i]->Name());
            EXPECT_GE(g.game.Clock().Now() - play, 0.3 - 1e-6);
            EXPECT_LE(g.game.Clock().Now() - play, 0.8 + 0.05);
          }
        return order.size() == lids.size();
      },
      2.0);
  EXPECT_EQ(order.size(), 10u);
  EXPECT_TRUE(g.Object("TapaSuperior").ActiveSelf());
  g.driver.RunFor(2.2);
  EXPECT_FALSE(g.Object("TapaSuperior").ActiveSelf());
  EXPECT_TRUE(g.Object("TrigerBombo").ActiveSelf());
  EXPECT_FALSE(g.Object("TrigerCaen").ActiveSelf());
  EXPECT_FALSE(g.Object("Tubos").ActiveSelf());
  EXPECT_TRUE(g.Object("RecuperaBola").ActiveSelf());
  std::set<float> bounces;
  for (SceneObject* ball : g.scene().FindAllWithTag("bola")) {
    PhysicsBody& body = *ball->Body();
    EXPECT_GE(body.Mass(), 2.0f);
    EXPECT_LE(body.Mass(), 3.0f);
    EXPECT_GE(body.Material().bounciness, 0.3f);
    EXPECT_LE(body.Material().bounciness, 0.5f);
    bounces.insert(body.Material().bounciness);
  }
  EXPECT_GT(bounces.size(), 20u);  // each ball its own
  EXPECT_EQ(g.tapas().matBolas->bounciness, 0.0f);
}

TEST(DrawCycle, AnEscapedBallIsPutBackInTheDrum) {
  JuegoGame g;
  g.StartMatch();
  SceneObject& ball = *g.scene().FindWithTag("bola");
  ball.SetPosition({2.5f, -0.5f, 1.0f});  // knocked out of the machine
  g.Until([&] { return g.log.Contains("FueraBombo " + ball.Name()); }, 5.0, "the recovery");
  EXPECT_LT(glm::length(ball.Position() - measures::kRecoveryTarget), 0.3f);
  EXPECT_EQ(ball.Tag(), "bola");
}

// The pull of a taken ball into the extractor is a move the player sees, not a jump: its speed is
// in the scene's scale.
TEST(DrawCycle, ThePullIntoTheExtractorTakesAVisibleMoment) {
  JuegoGame g;
  g.StartMatch();
  ASSERT_TRUE(g.Press("BtnManual"));
  g.Until([&] { return g.saca().bolaMueve; }, 30.0, "a ball taken");
  const double from = g.game.Clock().Now();
  g.Until([&] { return !g.saca().bolaMueve; }, 5.0, "the ball at the extractor");
  EXPECT_GE(g.game.Clock().Now() - from, 0.15);
}

}  // namespace
}  // namespace bombo
