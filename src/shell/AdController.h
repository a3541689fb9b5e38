#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/ads/AdSettings.h"
#include "platform/scene/Component.h"

namespace bombo {

class MainThreadQueue;
class UiElement;

// Drives the advertising service: initialises it, keeps a banner at the top of the screen and
// an interstitial loaded, shows the interstitial when the game asks for it through the pacing
// key "Publicidad", forwards the adverts' events to its hooks and writes its progress into a
// status text. The service may call back on its own thread; everything those callbacks do here
// is handed to the service's main-thread queue, which this controller runs every frame.
class AdController : public Component {
 public:
  // Handlers bound in the scene, run with no arguments on the game's thread.
  using Hook = std::vector<std::function<void()>>;

  std::unique_ptr<AdService> servicio;  // set by the scene; lives as long as the controller
  AdSettings ajustes;                   // units, test devices and request extras

  std::unique_ptr<BannerView> bannerView;
  std::unique_ptr<FullScreenAd> interstitialAd;
  std::unique_ptr<FullScreenAd> rewardedAd;
  std::unique_ptr<FullScreenAd> rewardedInterstitialAd;
  float deltaTime = 0.0f;
  Hook OnAdLoadedEvent;
  Hook OnAdFailedToLoadEvent;
  Hook OnAdOpeningEvent;
  Hook OnAdFailedToShowEvent;
  Hook OnUserEarnedRewardEvent;
  Hook OnAdClosedEvent;
  Hook OnAdLeavingApplicationEvent;
  bool showFpsMeter = false;
  UiElement* fpsMeter = nullptr;
  UiElement* statusText = nullptr;

  AdController();
  ~AdController() override;

  void OnStart() override;
  // Once a frame of real time: the advert callbacks and the rate meter go on while an advert
  // holds game time still.
  void OnRealFrame() override;
  void HandleInitCompleteAction(const InitializationStatus& status);
  void RequestBannerAd();
  void DestroyBannerAd();
  void RequestAndLoadInterstitialAd();
  void ShowInterstitialAd();
  void DestroyInterstitialAd();
  void RequestAndLoadRewardedAd();
  void ShowRewardedAd();
  void RequestAndLoadRewardedInterstitialAd();
  void ShowRewardedInterstitialAd();

 private:
  AdRequest CreateAdRequest() const;
  // Hands `action` to the game's thread; safe from any thread.
  void ToMainThread(std::function<void()> action) const;
  // Events that run `hooks` on the game's thread; only the kinds of event given are connected.
  struct Connect {
    bool failedToShow = false;
    bool earnedReward = false;
    bool leavingApplication = false;
  };
  AdEvents HookEvents(Connect connect);
  void Status(const std::string& text);
  void Meter();

  MainThreadQueue* queue_ = nullptr;  // the service's, set before anything can call back
};

}  // namespace bombo
