/*
 * Requests and shows banner, interstitial and rewarded adverts through an ad service whose
 * callbacks can arrive on another thread. Those callbacks queue their work, and OnRealFrame runs
 * the queue on the game's thread, where the adverts, the status text and the event hooks are
 * touched. OnStart has to run first, because it takes the queue from the service; without a
 * service the requests do nothing. The rest of the game asks for an interstitial through the
 * keys::Publicidad setting, which is read every real frame.
 */
#include "shell/AdController.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/ads/MainThreadQueue.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"

namespace bombo {
namespace {

// Passes over empty entries. The hook is walked in place, so a handler should not add to or remove
// from the hook that is running.
void Run(const AdController::Hook& hook) {
  for (const auto& handler : hook)
    if (handler) handler();
}

// A number as C# writes it by default: the shortest text that reads back the same.
std::string DefaultFormat(double value) {
  // The shortest form of a double takes at most 24 characters, so 64 always suffice and the error
  // code needs no check. to_chars writes no terminator, hence the explicit end: 10.0 gives "10",
  // 0.5 gives "0.5".
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

AdController::AdController() = default;
AdController::~AdController() = default;

// Drops the action silently while there is no queue, that is, before OnStart or without a service.
void AdController::ToMainThread(std::function<void()> action) const {
  if (queue_) queue_->Enqueue(std::move(action));
}

void AdController::Status(const std::string& text) {
  if (statusText) statusText->SetText(text);
}

void AdController::OnStart() {
  if (!servicio) return;
  // Taken before Initialize, whose completion callback would otherwise find no queue and lose the
  // first requests.
  queue_ = &servicio->MainThread();
  servicio->SetIOSAppPauseOnBackground(true);
  servicio->SetRequestConfiguration({ChildDirectedTreatment::Unspecified,
                                     {std::string(AdService::kEmulator), ajustes.startTestDevice}});
  // The callback holds a plain `this`, as the advert events do, so the controller must outlive
  // anything the service may still call.
  servicio->Initialize(
      [this](const InitializationStatus& status) { HandleInitCompleteAction(status); });
}

// The status is ignored: the first adverts are requested whatever it reports.
void AdController::HandleInitCompleteAction(const InitializationStatus&) {
  // Runs on the service's thread: everything it does is queued for the game's.
  ToMainThread([this] {
    RequestAndLoadInterstitialAd();
    ToMainThread([this] {
      Status("Initialization complete");
      RequestBannerAd();
    });
  });
}

void AdController::OnRealFrame() {
  // Runs before the setting is read, so a value written by an event handler takes effect in this
  // same frame.
  if (queue_) queue_->RunPending();
  Meter();
  Prefs& prefs = GetPrefs();
  const int publicidad = prefs.GetInt(keys::Publicidad);
  if (publicidad == 1) {
    // Moved from 1 to 2 before showing, so that one request shows one advert instead of repeating
    // each frame. The request is spent even if no advert is ready.
    prefs.SetInt(keys::Publicidad, 2);
    ShowInterstitialAd();
  } else if (publicidad == 3) {
    // Likewise 3 becomes 0 first, so that only one load starts.
    prefs.SetInt(keys::Publicidad, 0);
    RequestAndLoadInterstitialAd();
  }
}

void AdController::Meter() {
  if (!fpsMeter) return;
  if (!showFpsMeter) {
    fpsMeter->Owner().SetActive(false);
    return;
  }
  fpsMeter->Owner().SetActive(true);
  // A running average: each frame moves it a tenth of the way. From 0.020 s, a frame of 0.030 s
  // gives 0.021 s, shown as 48 fps.
  deltaTime += (DeltaTime() - deltaTime) * 0.1f;
  // While the game waits (no game time passes), the rate has no finite value: show 0.
  const double rate = deltaTime > 0.0f ? 1.0 / static_cast<double>(deltaTime) : 0.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.0f fps", std::isfinite(rate) ? std::round(rate) : 0.0);
  fpsMeter->SetText(text);
}

AdRequest AdController::CreateAdRequest() const {
  AdRequest request;
  request.testDevices = {std::string(AdService::kEmulator), ajustes.requestTestDevice};
  request.keywords = {ajustes.keyword};
  request.childDirected = false;
  request.extras = {{ajustes.backgroundColourKey, ajustes.backgroundColour}};
  return request;
}

// Connects loaded, failedToLoad, opening and closed for every advert, and the other events only
// where `connect` asks for them.
AdEvents AdController::HookEvents(Connect connect) {
  // The hook is named by member pointer and looked up when the queued action runs, so handlers
  // added after the advert was requested are still called.
  const auto hook = [this](Hook AdController::*which) {
    return [this, which] { ToMainThread([this, which] { Run(this->*which); }); };
  };
  // The hooks take no argument, so the error text is dropped here.
  const auto hookWithError = [this](Hook AdController::*which) {
    return
        [this, which](const std::string&) { ToMainThread([this, which] { Run(this->*which); }); };
  };
  AdEvents events;
  events.loaded = hook(&AdController::OnAdLoadedEvent);
  events.failedToLoad = hookWithError(&AdController::OnAdFailedToLoadEvent);
  events.opening = hook(&AdController::OnAdOpeningEvent);
  if (connect.failedToShow)
    events.failedToShow = hookWithError(&AdController::OnAdFailedToShowEvent);
  events.closed = hook(&AdController::OnAdClosedEvent);
  if (connect.earnedReward) {
    events.earnedReward = [this](const Reward&) {
      ToMainThread([this] { Run(OnUserEarnedRewardEvent); });
    };
  }
  if (connect.leavingApplication)
    events.leavingApplication = hook(&AdController::OnAdLeavingApplicationEvent);
  return events;
}

void AdController::RequestBannerAd() {
  if (!servicio) return;
  Status("Requesting Banner Ad.");
  DestroyBannerAd();
  bannerView = servicio->CreateBanner(
      ajustes.bannerUnit, AdSize::AnchoredAdaptive(AdSize::kFullWidth), AdPosition::Top);
  // Events are set before loading starts, so that an early result is not missed.
  bannerView->SetEvents(HookEvents({.leavingApplication = true}));
  bannerView->LoadAd(CreateAdRequest());
}

// The pointer stays set afterwards, so a non-null bannerView does not mean a live banner.
void AdController::DestroyBannerAd() {
  if (bannerView) bannerView->Destroy();
}

void AdController::RequestAndLoadInterstitialAd() {
  if (!servicio) return;
  Status("Requesting Interstitial Ad.");
  DestroyInterstitialAd();
  interstitialAd = servicio->CreateInterstitial(ajustes.interstitialUnit);
  interstitialAd->SetEvents(HookEvents({.leavingApplication = true}));
  interstitialAd->LoadAd(CreateAdRequest());
}

// Starts no new load itself; the next one comes from a request, such as the setting's value 3.
void AdController::ShowInterstitialAd() {
  if (interstitialAd && interstitialAd->IsLoaded())
    interstitialAd->Show();
  else
    Status("Interstitial ad is not ready yet");
}

void AdController::DestroyInterstitialAd() {
  if (interstitialAd) interstitialAd->Destroy();
}

void AdController::RequestAndLoadRewardedAd() {
  if (!servicio) return;
  Status("Requesting Rewarded Ad.");
  // The previous one is dropped without being destroyed first.
  rewardedAd = servicio->CreateRewarded(ajustes.rewardedUnit);
  rewardedAd->SetEvents(HookEvents({.failedToShow = true, .earnedReward = true}));
  rewardedAd->LoadAd(CreateAdRequest());
}

void AdController::ShowRewardedAd() {
  if (rewardedAd)
    rewardedAd->Show();
  else
    Status("Rewarded ad is not ready yet.");
}

void AdController::RequestAndLoadRewardedInterstitialAd() {
  if (!servicio) return;
  Status("Requesting Rewarded Interstitial Ad.");
  // Here the service hands over a finished advert, or null with an error. The previous advert
  // stays in place until a new one arrives, and a failed load leaves it there.
  servicio->LoadRewardedInterstitial(
      ajustes.rewardedInterstitialUnit, CreateAdRequest(),
      [this](std::unique_ptr<FullScreenAd> ad, const std::string& error) {
        // On the service's thread: the advert, the status and the events wait for the game's.
        if (!ad) {
          ToMainThread(
              [this, error] { Status("RewardedInterstitialAd load failed, error: " + error); });
          return;
        }
        // std::function needs a copyable callable and a unique_ptr cannot be copied, so a shared
        // holder carries the advert across the queue.
        auto loaded = std::make_shared<std::unique_ptr<FullScreenAd>>(std::move(ad));
        ToMainThread([this, loaded] {
          rewardedInterstitialAd = std::move(*loaded);
          Status("RewardedInterstitialAd loaded");
          // These events only set the status text; the On...Event hooks are not run for this kind
          // of advert.
          AdEvents events;
          const auto status = [this](std::string text) {
            return [this, text] { ToMainThread([this, text] { Status(text); }); };
          };
          events.opening = status("Rewarded Interstitial presented.");
          events.closed = status("Rewarded Interstitial dismissed.");
          events.failedToShow = [this](const std::string&) {
            ToMainThread([this] { Status("Rewarded Interstitial failed to present."); });
          };
          rewardedInterstitialAd->SetEvents(std::move(events));
        });
      });
}

void AdController::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd) {
    Status("Rewarded ad is not ready yet.");
    return;
  }
  rewardedInterstitialAd->Show([this](const Reward& reward) {
    // The amount is copied out because the reward is only a reference given to the callback, and
    // the text is written later. An amount of 10 reads "User Rewarded: 10".
    ToMainThread(
        [this, amount = reward.amount] { Status("User Rewarded: " + DefaultFormat(amount)); });
  });
}

}  // namespace bombo
