#include <gtest/gtest.h>

#include <thread>

#include "ShellGame.h"
#include "TempDir.h"
#include "platform/ads/MainThreadQueue.h"
#include "platform/audio/AudioSystem.h"
#include "scenes/JuegoScene.h"
#include "shell/AdController.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/Boleto.h"

// The advert pacing of the game scene end to end: the restart and bonus buttons, the stored
// pacing key, the advertising controller and the house advertising service with its worker
// thread. This binary also runs under ThreadSanitizer.

namespace bombo {
namespace {

using test::ShellGame;
using test::TempDir;

struct Pacing : ShellGame {
  explicit Pacing(const TempDir& dir, const std::string& settings = test::kQuickAdverts)
      : ShellGame(dir, settings, kJuego) {
    // The hooks record the thread they run on, as the scene's handlers would run there.
    ad().OnAdOpeningEvent.push_back([this] { opened.push_back(std::this_thread::get_id()); });
    ad().OnAdClosedEvent.push_back([this] { closed.push_back(std::this_thread::get_id()); });
    ad().OnAdLoadedEvent.push_back([this] { ++loaded; });
  }

  AdController& ad() { return Get<AdController>("Canvas"); }
  ApuestasPuntos& puntos() { return Get<ApuestasPuntos>("Canvas/BoletoFinal"); }
  int Publicidad() { return prefs->GetInt("Publicidad"); }
  bool PageUp() { return Shown("Canvas/AnuncioPantalla"); }
  std::string Status() { return ad().statusText->Text(); }

  // Waits until the service is up and an interstitial has loaded.
  void WaitForInterstitial() {
    ASSERT_TRUE(RunUntilReal([&] {
      return ad().interstitialAd && ad().interstitialAd->IsLoaded();
    })) << "no interstitial loaded; status: "
        << Status();
  }
  // The bonus control: its button while it is offered, the operation it is bound to after.
  void BonusPress() {
    if (Shown("Canvas/BtnCartelPubli"))
      ASSERT_TRUE(Press("Canvas/BtnCartelPubli"));
    else
      puntos().SumaPuntosPublicidad();
  }
  // Play in free mode, then the match buttons once the camera has arrived.
  void StartMatch() {
    Get<Boleto>("Canvas/Boleto").modo = true;
    ASSERT_TRUE(Press("Canvas/BtnPlay"));
    Until([&] { return Shown("Canvas/BtnReinicio"); }, 60.0, "the match buttons");
  }
  // The advert the first press asked for: shown over the game, which waits, until the player
  // closes it.
  void WatchTheAdvert() {
    const std::size_t before = closed.size();
    ASSERT_EQ(Publicidad(), 1);
    driver.Frame();  // the controller shows it
    EXPECT_EQ(Publicidad(), 2);
    ASSERT_TRUE(PageUp());
    const double now = game.Clock().Now();
    driver.RunFrames(30);
    EXPECT_EQ(game.Clock().Now(), now) << "the game went on under the advert";
    EXPECT_TRUE(game.Audio().Paused());
    ASSERT_TRUE(RunUntilReal([&] { return Shown("Canvas/AnuncioPantalla/BtnCerrar"); }));
    ASSERT_TRUE(Press("Canvas/AnuncioPantalla/BtnCerrar"));
    EXPECT_FALSE(PageUp());
    EXPECT_FALSE(game.Audio().Paused());
    ASSERT_TRUE(RunUntilReal([&] { return closed.size() == before + 1; }));
    EXPECT_EQ(Publicidad(), 2);  // the advert changes nothing more: the next press acts
  }

  int loaded = 0;
  std::vector<std::thread::id> opened;
  std::vector<std::thread::id> closed;
  const std::thread::id main = std::this_thread::get_id();
};

TEST(AdPacing, RestartAndBonusTakeTwoPressesEachOverSeveralCycles) {
  TempDir dir;
  Pacing g(dir);
  g.WaitForInterstitial();
  float balance = g.puntos().puntos;
  int restarts = 0;
  for (int cycle = 0; cycle < 4; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    if (cycle % 2 == 0) {
      // The restart button, in a match.
      g.StartMatch();
      g.driver.Frame();
      ASSERT_EQ(g.Publicidad(), 0);  // Play stored 3; the controller asked for a fresh advert
      g.WaitForInterstitial();
      ASSERT_TRUE(g.Press("Canvas/BtnReinicio"));
      EXPECT_TRUE(g.Shown("Canvas/BtnManual"));  // the first press only asks for the advert
      g.WatchTheAdvert();
      ASSERT_TRUE(g.Press("Canvas/BtnReinicio"));
      EXPECT_EQ(g.Publicidad(), 3);
      EXPECT_FALSE(g.Shown("Canvas/BtnManual"));
      ++restarts;
      g.Until([&] { return g.Shown("Canvas/BtnPlay"); }, 60.0, "Play after the restart");
    } else {
      // The advert bonus, before the next match.
      g.WaitForInterstitial();
      g.BonusPress();
      EXPECT_EQ(g.puntos().puntos, balance);
      g.WatchTheAdvert();
      g.BonusPress();
      EXPECT_EQ(g.Publicidad(), 3);
      balance += 100.0f;
      EXPECT_EQ(g.puntos().puntos, balance);
      EXPECT_EQ(g.prefs->GetFloat("Puntos"), balance);
    }
    g.driver.Frame();
    EXPECT_EQ(g.Publicidad(), 0);
    EXPECT_EQ(g.Status(), "Requesting Interstitial Ad.");
  }
  EXPECT_EQ(restarts, 2);
  ASSERT_EQ(g.opened.size(), 4u);
  ASSERT_EQ(g.closed.size(), 4u);
  for (const auto& thread : g.opened) EXPECT_EQ(thread, g.main);  // the hooks run on the game's
  for (const auto& thread : g.closed) EXPECT_EQ(thread, g.main);
}

// The service's events arrive on its own thread: they are queued while the game's thread does
// nothing, and run only in the game's next frame.
TEST(AdPacing, TheServiceCallsBackOffTheGamesThreadIntoTheQueue) {
  TempDir dir;
  Pacing g(dir);
  // Start-up over: the banner and the interstitial have loaded and the banner is up.
  ASSERT_TRUE(g.RunUntilReal([&] { return g.loaded == 2 && g.Shown("Canvas/AnuncioBanner"); }));
  MainThreadQueue& queue = g.ad().servicio->MainThread();
  g.driver.Frame();
  ASSERT_EQ(queue.PendingCount(), 0u);
  g.prefs->SetInt("Publicidad", 1);
  g.driver.Frame();
  ASSERT_TRUE(g.PageUp());
  // No frame runs here: only the worker thread can queue the opening event and the close control.
  while (queue.PendingCount() < 2) std::this_thread::yield();
  EXPECT_TRUE(g.opened.empty());
  EXPECT_FALSE(g.Shown("Canvas/AnuncioPantalla/BtnCerrar"));
  g.driver.Frame();
  EXPECT_EQ(g.opened.size(), 1u);
  EXPECT_TRUE(g.Shown("Canvas/AnuncioPantalla/BtnCerrar"));
}

// The pacing key survives the run: a 2 left by the last run lets the first bonus press act.
TEST(AdPacing, AStateOfTwoLeftByTheLastRunLetsTheFirstPressAct) {
  TempDir dir;
  {
    Pacing first(dir);
    first.WaitForInterstitial();
    first.BonusPress();
    first.WatchTheAdvert();
  }  // the player leaves with the advert seen and the bonus not yet taken

  Pacing next(dir);
  EXPECT_EQ(next.Publicidad(), 2);
  next.driver.RunFrames(60);
  EXPECT_EQ(next.Publicidad(), 2);  // the controller leaves 2 alone, frame after frame
  const float balance = next.puntos().puntos;
  next.BonusPress();
  EXPECT_EQ(next.Publicidad(), 3);
  EXPECT_EQ(next.puntos().puntos, balance + 100.0f);
  EXPECT_FALSE(next.PageUp());
  next.driver.Frame();
  EXPECT_EQ(next.Publicidad(), 0);
}

// An advert the game asks for before it has loaded is skipped: the key still moves on, and the
// next press acts without an advert.
struct NotReady {
  const char* name;
  const char* settings;
  const char* statusBefore;  // the status once the service has done what it can
  friend void PrintTo(const NotReady& c, std::ostream* out) { *out << c.name; }
};

class AdNotReady : public ::testing::TestWithParam<NotReady> {};

TEST_P(AdNotReady, IsSkippedAndTheNextPressActs) {
  TempDir dir;
  Pacing g(dir, GetParam().settings);
  ASSERT_TRUE(g.RunUntilReal([&] { return g.Status() == GetParam().statusBefore; })) << g.Status();
  const float balance = g.puntos().puntos;
  g.BonusPress();
  EXPECT_EQ(g.Publicidad(), 1);
  g.driver.Frame();
  EXPECT_EQ(g.Publicidad(), 2);
  EXPECT_EQ(g.Status(), "Interstitial ad is not ready yet");
  EXPECT_FALSE(g.PageUp());
  const double now = g.game.Clock().Now();
  g.driver.RunFrames(10);
  EXPECT_GT(g.game.Clock().Now(), now);  // nothing covers the game
  g.BonusPress();
  EXPECT_EQ(g.Publicidad(), 3);
  EXPECT_EQ(g.puntos().puntos, balance + 100.0f);
  EXPECT_TRUE(g.opened.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, AdNotReady,
    ::testing::Values(NotReady{"stillLoading",
                               "ads.house.init_seconds = 0\nads.house.load_seconds = 3600\n",
                               "Requesting Banner Ad."},
                      NotReady{"beforeInitialisation", "ads.house.init_seconds = 3600\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bombo
