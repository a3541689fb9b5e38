/*
 * Plays the match scene through a simulated game: each test builds its own JuegoGame, presses
 * buttons by name and reads back what is shown, the counters, the extractor's collider and the
 * stored preferences. Effects that need time are awaited with Until, which polls a condition up to
 * a limit, while immediate ones are checked right after the press. The "Publicidad" preference
 * links Play, restart and the advertising controller, so several tests set it by hand to choose
 * the state a press meets.
 */
#include <gtest/gtest.h>

#include "JuegoGame.h"
#include "core/Prefs.h"
#include "platform/physics/PhysicsBody.h"

namespace bombo {
namespace {

using test::JuegoGame;

TEST(MatchController, TheDrumStartsReadyWithOnlyPlayAndTheFlagsShown) {
  JuegoGame g;
  EXPECT_TRUE(g.Shown("BtnPlay"));
  EXPECT_TRUE(g.Shown("BtnBanderas"));
  for (auto hidden : {"BtnManual", "BtnAuto", "BtnAutoOff", "BtnReinicio", "Boleto", "BtnMenu",
                      "BoletoVer", "Recupera", "BtnCamara2"})
    EXPECT_FALSE(g.Shown(hidden)) << hidden;
  ASSERT_NE(g.scene().FindWithTag("bolaPadre"), nullptr);
  EXPECT_EQ(g.scene().FindAllWithTag("bola").size(), 25u);
}

TEST(MatchController, PlayStoresThePacingStateAndTheCameraBringsUpTheMatchButtons) {
  JuegoGame g;
  g.boleto().modo = true;
  ASSERT_TRUE(g.Press("BtnPlay"));
  EXPECT_EQ(g.prefs->GetInt("Publicidad"), 3);
  g.driver.Frame();  // the advertising controller takes it back to 0 in its next frame
  EXPECT_EQ(g.prefs->GetInt("Publicidad"), 0);
  g.Until([&] { return g.Shown("BtnManual"); }, 30.0, "the match buttons");
  EXPECT_FALSE(g.Shown("BtnPlay"));
  for (auto shown : {"BtnManual", "BtnAuto", "BtnReinicio", "BtnMenu", "Boleto", "BtnCamara2"})
    EXPECT_TRUE(g.Shown(shown)) << shown;
  EXPECT_TRUE(g.log.Contains("73.4f"));
  EXPECT_TRUE(g.Object("Canvas/Boleto/Fondo").ActiveInHierarchy());
}

// The ticket test decides whether a press counts at all; the draw test whether a ball is asked for.
TEST(MatchController, ABallRequestIsGatedByTheTicketThenByTheDraw) {
  JuegoGame g;
  g.StartMatch(false);
  // One short of passing: 14 fails the ticket test and the 15 set below passes it, which pins the
  // threshold from both sides.
  g.boleto().counApuesta = 14;
  g.Press("BtnManual");
  EXPECT_TRUE(g.boleto().juegoOn);  // not even the ticket lock
  EXPECT_FALSE(g.Object("SacaBola").ColliderEnabled());

  g.boleto().counApuesta = 15;
  // With 15 chosen the ticket test passes, so the press locks the ticket, but a count of 8 fails
  // the draw test: the extractor stays closed and the button stays usable.
  g.recoje().cuenta = 8;  // between the rounds
  g.Press("BtnManual");
  EXPECT_FALSE(g.boleto().juegoOn);
  EXPECT_FALSE(g.Object("Canvas/Boleto/BtnAlePadre").ActiveSelf());
  EXPECT_FALSE(g.Object("SacaBola").ColliderEnabled());
  EXPECT_TRUE(g.Button("BtnManual").Interactable());

  g.recoje().cuenta = 0;
  g.Press("BtnManual");
  // The freshly loaded drum is stirred before its first opening.
  EXPECT_FALSE(g.Object("SacaBola").ColliderEnabled());
  // The limit is the stirring time itself, so an extractor that opens later than that fails the
  // test.
  g.Until([&] { return g.Object("SacaBola").ColliderEnabled(); }, RotarPalas::kMezclaInicial,
          "the extractor open once the drum is mixed");
  EXPECT_FALSE(g.Button("BtnManual").Interactable());
  EXPECT_EQ(g.Button("BtnManual").Color(), glm::vec4(1, 0, 0, 1));
}

TEST(MatchController, AManualBallComesOutAndTheNozzleGivesTheButtonsBack) {
  JuegoGame g;
  g.StartMatch();
  ASSERT_TRUE(g.Press("BtnManual"));
  // The count rises when the extractor takes the ball, before it reaches the rack, hence the
  // separate waits for taking, racking and the buttons.
  g.Until([&] { return g.saca().CuentaBolas == 1; }, 20.0, "a ball taken");
  EXPECT_FALSE(g.Object("SacaBola").ColliderEnabled());  // one ball per opening
  g.Until([&] { return g.Racked() == 1; }, 10.0, "the ball racked");
  g.Until([&] { return g.Button("BtnManual").Interactable(); }, 3.0, "the buttons back");
  EXPECT_EQ(g.Button("BtnManual").Color(), glm::vec4(0, 1, 0, 1));
  // In manual mode nothing more comes without a press.
  g.driver.RunFor(6.0);
  EXPECT_EQ(g.saca().CuentaBolas, 1);
}

TEST(MatchController, RestartTakesTwoPressesFromIdleAndWaitsForTheAdvertController) {
  JuegoGame g;
  g.StartMatch();
  // Sets idle explicitly, whatever StartMatch left. The value then goes 0 to 1 on the first press,
  // stays 1 on the second, and goes from 2 to 3 on the last.
  g.prefs->SetInt("Publicidad", 0);
  g.Press("BtnReinicio");
  EXPECT_EQ(g.prefs->GetInt("Publicidad"), 1);
  EXPECT_TRUE(g.Shown("BtnManual"));  // nothing else happened
  g.Press("BtnReinicio");             // 1: waiting for the advert, no effect
  EXPECT_EQ(g.prefs->GetInt("Publicidad"), 1);
  g.prefs->SetInt("Publicidad", 2);  // the advertising controller showed it
  g.Press("BtnReinicio");
  EXPECT_EQ(g.prefs->GetInt("Publicidad"), 3);
  EXPECT_FALSE(g.Shown("BtnManual"));
  // The old ball set is looked up only after a frame has run, unlike the preference and the
  // button, which change within the press.
  g.driver.Frame();
  EXPECT_EQ(g.scene().FindWithTag("bolaPadre"), nullptr);
  g.Until([&] { return g.Shown("BtnPlay"); }, 10.0, "Play back after the camera's return");
  // Exactly 25 also rules out balls left over from the previous match, which would raise the
  // count.
  EXPECT_EQ(g.scene().FindAllWithTag("bola").size(), 25u);
  EXPECT_TRUE(g.log.Contains("60f"));
}

TEST(MatchController, ADamagedPacingStateCountsAsIdleSoRestartStaysPossible) {
  JuegoGame g;
  g.StartMatch();
  // 7 is outside the 0 to 3 used elsewhere; the press must treat it as 0 and store 1.
  g.prefs->SetInt("Publicidad", 7);
  g.Press("BtnReinicio");
  EXPECT_EQ(g.prefs->GetInt("Publicidad"), 1);
}

TEST(MatchController, ActivarBtnDoesNothingWhilePlayIsShown) {
  JuegoGame g;
  // Disabled first so that a wrong enabling would show. StartMatch is not called, which keeps Play
  // on screen.
  g.Button("BtnManual").SetInteractable(false);
  g.canvas().ActivarBtn();
  EXPECT_FALSE(g.Button("BtnManual").Interactable());
}

}  // namespace
}  // namespace bombo
