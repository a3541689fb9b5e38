/*
 * Drives an advertising controller frame by frame and checks the status text it writes, the hooks
 * it runs and the requests it makes. Two kinds of service stand behind it: a recording one that
 * never loads an advert, for checking what is asked, and the house one, for checking what comes
 * back. House results depend on real time as well as frames, so those tests run frames in bounded
 * loops until a hook or status appears. The last two tests use the whole game scene and look at
 * the banner on its canvas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ShellGame.h"
#include "TempDir.h"
#include "TestGame.h"
#include "platform/ads/HouseAdService.h"
#include "platform/ads/HouseFullScreenAd.h"
#include "platform/ads/MainThreadQueue.h"
#include "platform/ui/UiElement.h"
#include "presentation/Etiquetas.h"
#include "presentation/Idioma.h"
#include "scenes/JuegoScene.h"
#include "shell/AdController.h"

namespace bombo {
namespace {

using test::ShellGame;
using test::TempDir;

// An advertising service that only records what it is asked: the controller's side of the
// boundary. Nothing it is given ever loads.
class RecordingService : public AdService {
 public:
  // Lives in the test, outside the service, because the controller takes ownership of the service.
  // The service and its adverts hold references to it, so it must be declared before them and
  // outlive them.
  struct Asked {
    bool iosPause = false;
    RequestConfiguration configuration;
    std::vector<std::string> units;
    std::vector<AdRequest> requests;
  };
  explicit RecordingService(Asked& asked) : asked_(asked) {}

  void SetIOSAppPauseOnBackground(bool pause) override { asked_.iosPause = pause; }
  void SetRequestConfiguration(const RequestConfiguration& c) override { asked_.configuration = c; }
  // Only keeps the callback, so the test decides when initialisation ends and can look at the
  // state before that.
  void Initialize(std::function<void(const InitializationStatus&)> onComplete) override {
    onComplete_ = std::move(onComplete);
  }
  // The unit is noted on creation and the request on LoadAd, so an advert created but never loaded
  // would leave the two lists with different lengths.
  std::unique_ptr<BannerView> CreateBanner(const std::string& unit, AdSize, AdPosition) override {
    asked_.units.push_back(unit);
    return std::make_unique<Banner>(asked_);
  }
  std::unique_ptr<FullScreenAd> CreateInterstitial(const std::string& unit) override {
    asked_.units.push_back(unit);
    return std::make_unique<Page>(asked_);
  }
  std::unique_ptr<FullScreenAd> CreateRewarded(const std::string& unit) override {
    asked_.units.push_back(unit);
    return std::make_unique<Page>(asked_);
  }
  // This kind has no separate creation step, so unit and request are noted together. The callback
  // is dropped, which means neither a load nor a failure is ever reported.
  void LoadRewardedInterstitial(
      const std::string& unit, const AdRequest& request,
      std::function<void(std::unique_ptr<FullScreenAd>, const std::string&)>) override {
    asked_.units.push_back(unit);
    asked_.requests.push_back(request);
  }
  MainThreadQueue& MainThread() override { return queue_; }

  // Completes the initialisation, as the service's thread would.
  void Complete() { onComplete_({}); }

 private:
  struct Banner : BannerView {
    explicit Banner(Asked& a) : asked(a) {}
    void SetEvents(AdEvents) override {}
    void LoadAd(const AdRequest& request) override { asked.requests.push_back(request); }
    void Destroy() override {}
    Asked& asked;
  };
  struct Page : FullScreenAd {
    explicit Page(Asked& a) : asked(a) {}
    void SetEvents(AdEvents) override {}
    void LoadAd(const AdRequest& request) override { asked.requests.push_back(request); }
    // Stays false whatever was requested, so the controller never finds a full-screen advert of
    // this service ready.
    bool IsLoaded() const override { return false; }
    void Show(std::function<void(const Reward&)>) override {}
    void Destroy() override {}
    Asked& asked;
  };

  Asked& asked_;
  std::function<void(const InitializationStatus&)> onComplete_;
  MainThreadQueue queue_;
};

// A controller of its own in a test scene, with its texts, on the given service.
struct Controller : test::TestGame {
  explicit Controller(std::unique_ptr<AdService> service, AdSettings settings = {},
                      bool meter = true) {
    // The fields are filled inside the callback, right after the component is added, because the
    // controller has already used its service and settings by the time this constructor returns.
    Load([&](Scene& scene) {
      SceneObject& object = scene.Create("Anuncios");
      ad = &object.AddComponent<AdController>();
      ad->servicio = std::move(service);
      ad->ajustes = settings;
      ad->showFpsMeter = meter;
      // Walks the addresses of the two pointers, so one body both creates a text and stores it in
      // the controller. The address also picks the object's name: "Estado" for the status, "Fps"
      // for the meter.
      for (UiElement** text : {&ad->statusText, &ad->fpsMeter}) {
        *text = &scene.Create(text == &ad->statusText ? "Estado" : "Fps", &object).AddUi();
        (*text)->SetKind(UiKind::Text);
      }
    });
  }
  AdController* ad = nullptr;
};

TEST(AdController, StartsTheServiceAndAsksEveryAdvertWithTheSettingsRequest) {
  RecordingService::Asked asked;
  auto service = std::make_unique<RecordingService>(asked);
  // Taken before the move below empties the pointer. The object itself stays where it is, so the
  // reference remains good while the controller owns the service.
  RecordingService& recording = *service;
  AdSettings settings;
  // The two device settings differ on purpose: this one must turn up in the global configuration,
  // the next one in the requests, each after the emulator's entry.
  settings.startTestDevice = "mi-movil";
  settings.requestTestDevice = "ABCDEF0123456789ABCDEF0123456789";
  settings.keyword = "sorteo";
  settings.backgroundColourKey = "color_bg";
  settings.backgroundColour = "102030";
  Controller g(std::move(service), settings);
  EXPECT_TRUE(asked.iosPause);
  EXPECT_EQ(asked.configuration.childDirected, ChildDirectedTreatment::Unspecified);
  EXPECT_EQ(asked.configuration.testDeviceIds,
            (std::vector<std::string>{std::string(AdService::kEmulator), "mi-movil"}));
  EXPECT_TRUE(asked.units.empty());  // nothing is asked before initialisation completes

  recording.Complete();
  // Completing only reports the end of initialisation; the requests show up over the next two
  // frames, interstitial first and banner second.
  g.driver.Frame();
  EXPECT_EQ(g.ad->statusText->Text(), "Requesting Interstitial Ad.");
  g.driver.Frame();
  EXPECT_EQ(g.ad->statusText->Text(), "Requesting Banner Ad.");
  // These two are called directly with no frame in between, which fixes their place as third and
  // fourth in the list of units.
  g.ad->RequestAndLoadRewardedAd();
  g.ad->RequestAndLoadRewardedInterstitialAd();
  EXPECT_EQ(asked.units,
            (std::vector<std::string>{settings.interstitialUnit, settings.bannerUnit,
                                      settings.rewardedUnit, settings.rewardedInterstitialUnit}));
  // Four units, four requests. Without this check the loop below would pass on an empty list.
  ASSERT_EQ(asked.requests.size(), 4u);
  for (const AdRequest& request : asked.requests) {
    EXPECT_EQ(request.testDevices, (std::vector<std::string>{std::string(AdService::kEmulator),
                                                             settings.requestTestDevice}));
    EXPECT_EQ(request.keywords, std::vector<std::string>{"sorteo"});
    EXPECT_FALSE(request.childDirected);
    EXPECT_EQ(request.extras, (std::map<std::string, std::string>{{"color_bg", "102030"}}));
  }
}

// After start-up the status reads the interstitial's request in one frame and, in a later
// one, the banner's (written right after "Initialization complete").
TEST(AdController, TheStatusTellsTheStartUpStepByStep) {
  AdSettings settings;
  // No initialisation delay, so the loop below has little to wait for.
  settings.initSeconds = 0.0;
  Controller g(std::make_unique<HouseAdService>(settings, nullptr), settings);
  std::vector<std::string> seen;
  // Stops at the banner's status or after 100000 frames, so a controller that never gets there
  // fails the comparison instead of hanging.
  for (int frame = 0; frame < 100000 && (seen.empty() || seen.back() != "Requesting Banner Ad.");
       ++frame) {
    g.driver.Frame();
    const std::string& status = g.ad->statusText->Text();
    // Keeps changes only: empty, empty, interstitial, interstitial, banner is stored as two
    // entries.
    if (!status.empty() && (seen.empty() || seen.back() != status)) seen.push_back(status);
    // Gives the service's own thread a chance to run between frames.
    std::this_thread::yield();
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"Requesting Interstitial Ad.", "Requesting Banner Ad."}));
}

TEST(AdController, TheMeterStartsAtTenTimesTheFrameRateAndCanBeHidden) {
  RecordingService::Asked asked;
  Controller g(std::make_unique<RecordingService>(asked));
  g.driver.Frame();
  // The first reading is ten times the real rate: a frame of 0.02 s gives lround(10 / 0.02) = 500
  // fps, where the true rate is 50.
  const float delta = g.game.Clock().FrameDelta();
  const std::string expected =
      std::to_string(std::lround(10.0 / static_cast<double>(delta))) + " fps";
  EXPECT_EQ(g.ad->fpsMeter->Text(), expected);
  EXPECT_TRUE(g.ad->fpsMeter->Owner().ActiveSelf());
  g.driver.RunFrames(200);
  EXPECT_NEAR(g.ad->deltaTime, delta, delta * 0.01f);  // it settles on the frame's duration

  g.ad->showFpsMeter = false;
  // Compared exactly after ten more frames: a hidden meter must stop measuring as well as
  // disappear.
  const float settled = g.ad->deltaTime;
  g.driver.RunFrames(10);
  EXPECT_FALSE(g.ad->fpsMeter->Owner().ActiveSelf());
  EXPECT_EQ(g.ad->deltaTime, settled);
}

// Every advert kind runs the same hooks; the game's thread runs them.
TEST(AdController, TheAdvertsEventsRunTheHooks) {
  AdSettings settings;
  settings.initSeconds = settings.loadSeconds = settings.closeSeconds = 0.0;
  // An hour keeps a page up for the whole test, so no "closed" can slip into the expected
  // sequences.
  settings.dismissSeconds = 3600.0;
  settings.bannerUnit = "ca-app-pub-0000000000000000/0000000000";  // no house adverts for it
  auto service = std::make_unique<HouseAdService>(settings, nullptr);
  Controller g(std::move(service), settings);
  std::vector<std::string> ran;
  const auto record = [&](const char* name) { return [&ran, name] { ran.push_back(name); }; };
  g.ad->OnAdLoadedEvent.push_back(record("loaded"));
  g.ad->OnAdFailedToLoadEvent.push_back(record("failedToLoad"));
  g.ad->OnAdOpeningEvent.push_back(record("opening"));
  g.ad->OnAdFailedToShowEvent.push_back(record("failedToShow"));
  g.ad->OnUserEarnedRewardEvent.push_back(record("earnedReward"));
  g.ad->OnAdClosedEvent.push_back(record("closed"));
  // The count is the total since the last clear, not the number of new events, which is why the
  // calls below go 1, 2, 3, 5.
  const auto waitFor = [&](std::size_t count) {
    for (int i = 0; i < 1000000 && ran.size() < count; ++i) {
      g.driver.Frame();
      std::this_thread::yield();
    }
    return ran.size() >= count;
  };
  // The interstitial loads; the banner of a unit nobody serves fails.
  ASSERT_TRUE(waitFor(2));
  // The load and the failure belong to different adverts and may arrive in either order, so they
  // are compared sorted.
  std::sort(ran.begin(), ran.end());
  EXPECT_EQ(ran, (std::vector<std::string>{"failedToLoad", "loaded"}));
  ran.clear();

  // Nothing has been requested yet, so only the status changes and no hook joins the list.
  g.ad->ShowRewardedAd();
  EXPECT_EQ(g.ad->statusText->Text(), "Rewarded ad is not ready yet.");
  g.ad->RequestAndLoadRewardedAd();
  EXPECT_EQ(g.ad->statusText->Text(), "Requesting Rewarded Ad.");
  ASSERT_TRUE(waitFor(1));
  g.ad->ShowInterstitialAd();
  ASSERT_TRUE(waitFor(2));
  g.ad->ShowRewardedAd();  // the interstitial holds the screen: the rewarded cannot show
  ASSERT_TRUE(waitFor(3));
  // Frees the screen, so the same rewarded advert that just failed can now open. With closeSeconds
  // at zero the reward follows, bringing the count from 3 to 5.
  g.ad->DestroyInterstitialAd();
  g.ad->ShowRewardedAd();
  ASSERT_TRUE(waitFor(5));
  EXPECT_EQ(ran, (std::vector<std::string>{"loaded", "opening", "failedToShow", "opening",
                                           "earnedReward"}));
  g.ad->rewardedAd->Destroy();
}

// The rewarded interstitial runs no hook: its load, presentation, reward and dismissal only
// write the status. Which is last depends on how far the house advert gets by itself.
struct RewardedInterstitial {
  const char* name;
  double closeSeconds;    // until the reward
  double dismissSeconds;  // until the page goes by itself
  std::string last;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages.
  friend void PrintTo(const RewardedInterstitial& c, std::ostream* out) { *out << c.name; }
};

class RewardedInterstitialStatus : public ::testing::TestWithParam<RewardedInterstitial> {};

TEST_P(RewardedInterstitialStatus, TellsEachStepOfTheAdvert) {
  AdSettings settings;
  settings.initSeconds = settings.loadSeconds = 0.0;
  settings.closeSeconds = GetParam().closeSeconds;
  settings.dismissSeconds = GetParam().dismissSeconds;
  Controller g(std::make_unique<HouseAdService>(settings, nullptr), settings);
  std::vector<std::string> ran;
  // The loaded hook is left out because the start-up banner and interstitial run it too, which
  // would hide what this test checks.
  for (auto* hook :
       {&g.ad->OnAdOpeningEvent, &g.ad->OnUserEarnedRewardEvent, &g.ad->OnAdClosedEvent})
    hook->push_back([&ran] { ran.push_back("hook"); });
  // Looks at the status before running a frame, so a status already showing succeeds at once. It
  // sees one status per frame, and a text replaced within the same frame would go unnoticed.
  const auto waitForStatus = [&](const std::string& status) {
    for (int i = 0; i < 1000000 && g.ad->statusText->Text() != status; ++i) {
      g.driver.Frame();
      std::this_thread::yield();
    }
    return g.ad->statusText->Text() == status;
  };
  // Lets the start-up finish first; otherwise its own messages could overwrite the ones checked
  // below.
  ASSERT_TRUE(waitForStatus("Requesting Banner Ad."));
  g.ad->ShowRewardedInterstitialAd();
  EXPECT_EQ(g.ad->statusText->Text(), "Rewarded ad is not ready yet.");
  g.ad->RequestAndLoadRewardedInterstitialAd();
  EXPECT_EQ(g.ad->statusText->Text(), "Requesting Rewarded Interstitial Ad.");
  ASSERT_TRUE(waitForStatus("RewardedInterstitialAd loaded"));
  ASSERT_NE(g.ad->rewardedInterstitialAd, nullptr);
  g.ad->ShowRewardedInterstitialAd();
  ASSERT_TRUE(waitForStatus(GetParam().last)) << g.ad->statusText->Text();
  EXPECT_TRUE(ran.empty());

  // A unit nobody serves: only the status changes; the advert kept is the one loaded before.
  FullScreenAd* kept = g.ad->rewardedInterstitialAd.get();
  // Changed after start-up, which works because the controller reads the unit when the request is
  // made.
  g.ad->ajustes.rewardedInterstitialUnit = "ca-app-pub-0000000000000000/1111111111";
  g.ad->RequestAndLoadRewardedInterstitialAd();
  ASSERT_TRUE(waitForStatus("RewardedInterstitialAd load failed, error: " +
                            HouseAdCore::NoFill("ca-app-pub-0000000000000000/1111111111")));
  // Compares addresses: a failed load must leave the earlier advert in place, neither replaced nor
  // reset.
  EXPECT_EQ(g.ad->rewardedInterstitialAd.get(), kept);
}

// The delays decide where the advert stops: 3600 and 3600 leave it presented, 0 and 3600 let the
// reward through, 0 and 0 let it go by itself. The reward is cast to int because std::to_string of
// a double adds decimals, so 5.0 would read "5.000000".
INSTANTIATE_TEST_SUITE_P(
    Steps, RewardedInterstitialStatus,
    ::testing::Values(
        RewardedInterstitial{"presented", 3600.0, 3600.0, "Rewarded Interstitial presented."},
        RewardedInterstitial{
            "rewarded", 0.0, 3600.0,
            "User Rewarded: " +
                std::to_string(static_cast<int>(HouseFullScreenAd::HouseReward().amount))},
        RewardedInterstitial{"dismissed", 0.0, 0.0, "Rewarded Interstitial dismissed."}),
    [](const auto& info) { return std::string(info.param.name); });

// The game scene's controller lives on its canvas, alive as long as the scene.
TEST(AdController, TheGameSceneShowsTheHouseBannerAtTheTop) {
  TempDir dir;
  ShellGame g(dir, test::kQuickAdverts, kJuego);
  ASSERT_NE(g.Object("Canvas").GetComponent<AdController>(), nullptr);
  EXPECT_FALSE(g.Shown("Canvas/AnuncioBanner"));
  // The banner depends on the service's real-time delays, so this waits on real time and not on a
  // fixed number of frames.
  ASSERT_TRUE(g.RunUntilReal([&] { return g.Shown("Canvas/AnuncioBanner"); }));
  EXPECT_FALSE(g.Object("Canvas/AnuncioBanner/Texto").Ui()->Text().empty());
  EXPECT_LT(g.Object("Canvas/AnuncioBanner").Ui()->ReferenceRect().y, 10.0f);  // at the top
}

// A banner up while the player chooses another language is written again in it.
TEST(AdController, TheHouseBannerFollowsTheLanguageChosenWhileItIsUp) {
  TempDir dir;
  ShellGame g(dir, test::kQuickAdverts, kJuego);
  ASSERT_TRUE(g.RunUntilReal([&] { return g.Shown("Canvas/AnuncioBanner"); }));
  UiElement& texto = *g.Object("Canvas/AnuncioBanner/Texto").Ui();
  const std::string spanish = texto.Text();
  Idioma* idioma = g.Object("Canvas/Idioma").GetComponent<Idioma>();
  ASSERT_NE(idioma, nullptr);
  // Ends on 0 to prove the way back to Spanish. The expected text is translated from the Spanish
  // original each time, and no frame runs before the check, so the banner must be rewritten within
  // the call.
  for (int language : {1, 2, 3, 0}) {
    idioma->SelecIdioma(language);
    EXPECT_EQ(texto.Text(), Etiquetas::Traducir(spanish, language)) << language;
  }
  // Guards the loop above, which would also pass if the translation returned its input unchanged.
  idioma->SelecIdioma(1);
  EXPECT_NE(texto.Text(), spanish);
}

}  // namespace
}  // namespace bombo
