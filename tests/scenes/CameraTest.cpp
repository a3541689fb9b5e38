/*
 * Follows the camera through a match on a headless game: from the default view by way of the
 * falling view to the nozzle, to the second nozzle view and back, and to the final framing of the
 * rack. The tests press the controls, wait on the camera's own state and compare its place with
 * the scene's target objects. In CamaraMueve, target tells where the glide is heading, while
 * moveOnOff and moveCamara2 stay true until a glide ends. Durations are taken from the game clock.
 */
#include <gtest/gtest.h>

#include "JuegoGame.h"
#include "core/Prefs.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/VectorMath.h"

namespace bombo {
namespace {

using test::JuegoGame;

TEST(Camera, StartsAtTheDefaultViewAndPlayGlidesThroughTheFallingViewToTheNozzle) {
  JuegoGame g;
  SceneObject& camera = g.Object("CamaraPadre/Camara");
  EXPECT_TRUE(SamePoint(camera.Position(), g.Object("TargetDefecto").Position()));
  g.Press("BtnPlay");
  bool passedFalling = false;
  g.Until(
      [&] {
        // The target turns to targetTobera when the falling view is reached. It is sampled on each
        // check, before the return, because the wait itself ends only at the nozzle.
        passedFalling = passedFalling || g.camara().target == g.camara().targetTobera;
        return g.Shown("BtnManual");
      },
      20.0, "the arrival at the nozzle");
  EXPECT_TRUE(passedFalling);
  EXPECT_TRUE(SamePoint(camera.Position(), g.Object("TargetTobera").Position()));
}

TEST(Camera, TheSecondNozzleViewTogglesAndLowersTheDrumWithEffectsOn) {
  JuegoGame g;
  // Stored before the match starts; fx below must be the same value, as the drum's volume is
  // checked against it.
  g.prefs->SetFloat("VolumenFx", 0.6f);
  g.StartMatch();
  AudioPlayer& drum = *g.Object("Bombo").Audio();
  const float fx = 0.6f;
  g.Press("BtnCamara2");
  g.Until([&] { return !g.camara().moveCamara2; }, 5.0, "the second view");
  EXPECT_TRUE(SamePoint(g.Object("CamaraPadre/Camara").Position(),
                        g.Object("TargetToberaCam2").Position()));
  EXPECT_TRUE(g.log.Contains("fin"));
  // In the second view the drum plays 0.1 lower, here 0.5, and never below zero. Going back
  // restores 0.6.
  EXPECT_NEAR(drum.Volume(), std::max(0.0f, fx - 0.1f), 1e-6f);
  g.Press("BtnCamara2");
  g.Until([&] { return !g.camara().moveCamara2; }, 5.0, "the first view");
  EXPECT_TRUE(
      SamePoint(g.Object("CamaraPadre/Camara").Position(), g.Object("TargetTobera").Position()));
  EXPECT_TRUE(g.log.Contains("fin1"));
  EXPECT_NEAR(drum.Volume(), fx, 1e-6f);
}

TEST(Camera, AfterTheFifteenthBallTheCameraFramesTheRackAndTheStatisticsFollow) {
  JuegoGame g;
  g.StartMatch();
  g.Press("BtnAuto");
  // The fifteenth ball counts as finished only when palasOnOff has gone false too; the 4.5 s to
  // the statistics run from there.
  g.Until([&] { return g.saca().CuentaBolas == 15 && !g.rotor().palasOnOff; }, 200.0,
          "the fifteenth ball");
  const double end = g.game.Clock().Now();
  g.Until([&] { return g.Reveals() == 1; }, 10.0, "the statistics");
  EXPECT_NEAR(g.game.Clock().Now() - end, 4.5, 0.1);
  // kEncuadreFinal is relative to CamaraPadre, hence the local position, where the other views are
  // compared by world position.
  EXPECT_EQ(g.Object("CamaraPadre/Camara").LocalPosition(), CamaraMueve::kEncuadreFinal);
  g.Press("BtnCamara2");  // after the fifteenth ball the toggle does nothing
  // In a match the press sets this flag at once, so it can be checked without running a frame.
  EXPECT_FALSE(g.camara().moveCamara2);
}

// Each glide lasts the seconds a player can follow, whatever the game speed: the speeds are in
// the scene's scale (they once crossed the 25-times-smaller scene within a fifth of a second).
class Glides : public ::testing::TestWithParam<int> {};

// The glides are measured in one match, each starting where the last one ended, so their order
// matters.
TEST_P(Glides, EachMoveOfTheCameraLastsOneToFourGameSeconds) {
  JuegoGame g(1, GetParam());
  CamaraMueve& camara = g.camara();
  const auto seconds = [&](const std::function<void()>& start, const std::function<bool()>& done,
                           const char* what) {
    start();
    // Read after start has run, so the time covers the glide and not the press.
    const double from = g.game.Clock().Now();
    g.Until(done, 10.0, what);
    const double took = g.game.Clock().Now() - from;
    EXPECT_GE(took, 1.0) << what;
    EXPECT_LE(took, 4.0) << what;
  };
  g.boleto().modo = true;
  seconds([&] { ASSERT_TRUE(g.Press("BtnPlay")); },
          [&] { return camara.target == camara.targetTobera; }, "Play to the falling view");
  // Nothing to press: the camera goes on by itself from the falling view, and this leg is timed
  // from the end of the one before.
  seconds([] {}, [&] { return !camara.moveOnOff; }, "the falling view to the nozzle");
  EXPECT_TRUE(g.Shown("BtnManual"));  // the match buttons come on arrival
  seconds([&] { ASSERT_TRUE(g.Press("BtnCamara2")); }, [&] { return !camara.moveCamara2; },
          "the nozzle to the second nozzle view");
  seconds([&] { ASSERT_TRUE(g.Press("BtnCamara2")); }, [&] { return !camara.moveCamara2; },
          "the second nozzle view back to the first");
  seconds([&] { ASSERT_TRUE(g.PressRestart()); }, [&] { return !camara.moveOnOff; },
          "the nozzle back to the default view");
}

// Runs the test at speed levels 0 and 4. The same limits hold for both, since they are in game
// seconds.
INSTANTIATE_TEST_SUITE_P(SpeedLevels, Glides, ::testing::Values(0, 4));

// The lids open and the balls fall while the camera is on its way to the falling view, and the
// ticket comes up only once the drum is loaded.
TEST(Camera, TheBallsFallInViewAndTheTicketComesUpOnArrival) {
  JuegoGame g;
  // Set before Play; the ticket then comes up here with no further press.
  g.boleto().modo = true;
  ASSERT_TRUE(g.Press("BtnPlay"));
  g.Until([&] { return g.camara().target == g.camara().targetTobera; }, 10.0, "the falling view");
  int falling = 0;
  for (SceneObject* ball : g.scene().FindAllWithTag("bola"))
    falling += ball->Position().y < measures::kLidY;
  EXPECT_GT(falling, 0) << "no ball has left its tube when the camera reaches the falling view";
  EXPECT_FALSE(g.Shown("Boleto"));
  g.Until([&] { return g.Shown("Boleto"); }, 10.0, "the ticket");
  // Checked at the moment the ticket appears: trigerCaen must already be inactive by then.
  EXPECT_FALSE(g.tapas().trigerCaen->ActiveSelf()) << "the ticket came up before the drum closed";
}

}  // namespace
}  // namespace bombo
