#include <gtest/gtest.h>

#include "JuegoGame.h"
#include "ShellGame.h"
#include "drum/SacaBola.h"
#include "play/KeyShortcuts.h"
#include "shell/AdController.h"
#include "ticket/Boleto.h"

namespace bombo {
namespace {

TEST(KeyShortcuts, KeysPressTheButtonsOnlyWhenTheButtonsTakePresses) {
  test::JuegoGame j;
  Scene& scene = j.scene();
  // Before Play the match buttons are hidden: the keys do nothing.
  EXPECT_FALSE(KeyShortcuts::Press(scene, "Space"));
  EXPECT_FALSE(KeyShortcuts::Press(scene, "A"));
  EXPECT_FALSE(KeyShortcuts::Press(scene, "R"));
  EXPECT_FALSE(KeyShortcuts::Press(scene, "Q"));  // no such shortcut
  j.StartMatch();
  // A toggles automatic drawing, whichever of its two buttons is shown.
  ASSERT_TRUE(j.Shown("BtnAuto"));
  EXPECT_TRUE(KeyShortcuts::Press(scene, "A"));
  EXPECT_TRUE(j.Shown("BtnAutoOff"));
  EXPECT_FALSE(j.Shown("BtnAuto"));
  EXPECT_TRUE(KeyShortcuts::Press(scene, "A"));
  EXPECT_TRUE(j.Shown("BtnAuto"));
}

TEST(KeyShortcuts, SpaceDrawsABallAsTheManualButtonDoes) {
  test::JuegoGame j;
  j.StartMatch();
  ASSERT_TRUE(j.Shown("BtnManual"));
  EXPECT_TRUE(KeyShortcuts::Press(j.scene(), "Space"));
  j.Until([&] { return j.saca().bola.Get() != nullptr; }, 30.0, "the extractor to take a ball");
  // The manual button is unusable until that ball is out: Space is refused like a tap.
  EXPECT_FALSE(j.Button("BtnManual").Interactable());
  EXPECT_FALSE(KeyShortcuts::Press(j.scene(), "Space"));
}

TEST(KeyShortcuts, RPressesRestart) {
  test::JuegoGame j;
  j.StartMatch();
  int presses = 0;
  j.Button("BtnReinicio").OnPress([&] { ++presses; });
  EXPECT_TRUE(KeyShortcuts::Press(j.scene(), "R"));
  EXPECT_EQ(presses, 1);
}

TEST(KeyShortcuts, MOpensTheSoundMenuAndEscapeClosesIt) {
  test::JuegoGame j;
  SceneObject* menu = j.scene().Find("Canvas/Menu");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->Anim(), nullptr);
  j.StartMatch();
  EXPECT_FALSE(KeyShortcuts::Press(j.scene(), "Escape"));  // nothing open
  EXPECT_TRUE(KeyShortcuts::Press(j.scene(), "M"));
  EXPECT_TRUE(menu->Anim()->GetBool("menu"));
  j.driver.RunFor(1.0);
  EXPECT_TRUE(KeyShortcuts::Press(j.scene(), "Escape"));
  EXPECT_FALSE(menu->Anim()->GetBool("menu"));
  EXPECT_FALSE(KeyShortcuts::Press(j.scene(), "Escape"));
}

// Found by the chaos player: a restart hides the menu's button and leaves the menu open, and
// Escape, which pressed that button, could not close it any more.
TEST(KeyShortcuts, EscapeClosesTheSoundMenuARestartLeftOpen) {
  test::JuegoGame j;
  Animator& menu = *j.Object("Canvas/Menu").Anim();
  j.StartMatch();
  ASSERT_TRUE(KeyShortcuts::Press(j.scene(), "M"));
  ASSERT_TRUE(j.PressRestart());
  ASSERT_FALSE(j.Shown("BtnMenu"));
  ASSERT_TRUE(menu.GetBool("menu"));
  EXPECT_TRUE(KeyShortcuts::Press(j.scene(), "Escape"));
  EXPECT_FALSE(menu.GetBool("menu"));
}

TEST(KeyShortcuts, EscapeClosesTheSavedTicketViewer) {
  test::JuegoGame j;
  // The viewer as its button opens it when a ticket is saved.
  j.canvas().VerBoleto();
  j.driver.RunFor(0.5);
  ASSERT_TRUE(j.Shown("BoletoVer"));
  EXPECT_TRUE(KeyShortcuts::Press(j.scene(), "Escape"));
  j.driver.RunFor(0.5);
  EXPECT_FALSE(j.Shown("BoletoVer"));
}

TEST(KeyShortcuts, TheHelpNamesEveryKey) {
  const std::string help = KeyShortcuts::Help();
  for (const char* key : {"Space", "A ", "R ", "M ", "Esc"})
    EXPECT_NE(help.find(key), std::string::npos) << key;
}

// R restarted under the full-screen advert, Space drew and M opened the menu, and the restart's
// clock let the automatic draw go on behind it. While the advert is up the game waits: only its
// close control works.
TEST(KeyShortcuts, UnderTheFullScreenAdvertOnlyItsCloseControlWorks) {
  test::TempDir dir;
  test::ShellGame g(dir, test::kQuickAdverts, "Juego");
  g.Get<Boleto>("Canvas/Boleto").modo = true;
  ASSERT_TRUE(g.Press("Canvas/BtnPlay"));
  g.Until([&] { return g.Shown("Canvas/BtnAuto"); }, 30.0, "the match buttons");
  AdController& ads = g.Get<AdController>("Canvas");
  ASSERT_TRUE(g.RunUntilReal([&] { return ads.interstitialAd && ads.interstitialAd->IsLoaded(); }));
  ASSERT_TRUE(g.Press("Canvas/BtnAuto"));
  SacaBola& saca = g.Get<SacaBola>("SacaBola");
  g.Until([&] { return saca.CuentaBolas == 2; }, 60.0, "two balls");
  Scene& scene = g.scene();
  ASSERT_TRUE(KeyShortcuts::Press(scene, "R"));  // asks for the advert
  ASSERT_TRUE(g.RunUntilReal([&] { return g.Shown("Canvas/AnuncioPantalla/BtnCerrar"); }));
  ASSERT_EQ(g.prefs->GetInt("Publicidad"), 2);
  const double now = g.game.Clock().Now();
  for (const char* key : {"R", "Space", "A", "M"})
    EXPECT_FALSE(KeyShortcuts::Press(scene, key)) << key;
  g.driver.RunFrames(120);
  EXPECT_EQ(g.game.Clock().Now(), now) << "the game went on under the advert";
  EXPECT_EQ(saca.CuentaBolas, 2);
  EXPECT_TRUE(g.Shown("Canvas/BtnAutoOff")) << "the match was restarted under the advert";
  EXPECT_EQ(g.prefs->GetInt("Publicidad"), 2);
  EXPECT_TRUE(KeyShortcuts::Press(scene, "Escape"));
  ASSERT_TRUE(g.RunUntilReal([&] { return !g.Shown("Canvas/AnuncioPantalla"); }));
  g.driver.RunFrames(30);
  EXPECT_GT(g.game.Clock().Now(), now);
  // The advert was shown: the next R restarts.
  EXPECT_TRUE(KeyShortcuts::Press(scene, "R"));
  EXPECT_FALSE(g.Shown("Canvas/BtnAutoOff"));
}

}  // namespace
}  // namespace bombo
