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
        passedFalling = passedFalling || g.camara().target == g.camara().targetTobera;
        return g.Shown("BtnManual");
      },
      20.0, "the arrival at the nozzle");
  EXPECT_TRUE(passedFalling);
  EXPECT_TRUE(SamePoint(camera.Position(), g.Object("TargetTobera").Position()));
}

TEST(Camera, TheSecondNozzleViewTogglesAndLowersTheDrumWithEffectsOn) {
  JuegoGame g;
  g.prefs->SetFloat("VolumenFx", 0.6f);
  g.StartMatch();
  AudioPlayer& drum = *g.Object("Bombo").Audio();
  const float fx = 0.6f;
  g.Press("BtnCamara2");
  g.Until([&] { return !g.camara().moveCamara2; }, 5.0, "the second view");
  EXPECT_TRUE(SamePoint(g.Object("CamaraPadre/Camara").Position(),
                        g.Object("TargetToberaCam2").Position()));
  EXPECT_TRUE(g.log.Contains("fin"));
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
  g.Until([&] { return g.saca().CuentaBolas == 15 && !g.rotor().palasOnOff; }, 200.0,
          "the fifteenth ball");
  const double end = g.game.Clock().Now();
  g.Until([&] { return g.Reveals() == 1; }, 10.0, "the statistics");
  EXPECT_NEAR(g.game.Clock().Now() - end, 4.5, 0.1);
  EXPECT_EQ(g.Object("CamaraPadre/Camara").LocalPosition(), CamaraMueve::kEncuadreFinal);
  g.Press("BtnCamara2");  // after the fifteenth ball the toggle does nothing
  EXPECT_FALSE(g.camara().moveCamara2);
}

}  // namespace
}  // namespace bombo
