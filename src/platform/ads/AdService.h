#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/AdRequest.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"

namespace bombo {

class MainThreadQueue;

// How initialisation went, adapter by adapter (name, ready).
struct InitializationStatus {
  std::map<std::string, bool> adapters;
};

// A mobile advertising service, as the game uses one: initialisation, a request configuration,
// banners, interstitials, rewarded videos and rewarded interstitials, and a queue that hands its
// callbacks to the game's thread. Its callbacks may run on a thread of its own. A real
// network's client implements this on a phone; the desktop build has house adverts.
class AdService {
 public:
  // The test device identifier that stands for any emulator.
  static constexpr std::string_view kEmulator = "EMULATOR";

  virtual ~AdService() = default;
  // On iOS, whether the game pauses while an advert takes the screen; ignored elsewhere.
  virtual void SetIOSAppPauseOnBackground(bool pause) = 0;
  // Sets the options every later request follows.
  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  // Starts the service; `onComplete` runs, possibly on the service's thread, when it is ready.
  virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
  // A banner of `unitId` at `position`, not loaded yet.
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
  // An interstitial of `unitId`, not loaded yet.
  virtual std::unique_ptr<FullScreenAd> CreateInterstitial(const std::string& unitId) = 0;
  // A rewarded video of `unitId`, not loaded yet.
  virtual std::unique_ptr<FullScreenAd> CreateRewarded(const std::string& unitId) = 0;
  // Loads a rewarded interstitial of `unitId`; `onLoaded` runs, possibly on the service's
  // thread, with the advert, or with no advert and the error's text.
  virtual void LoadRewardedInterstitial(
      const std::string& unitId, const AdRequest& request,
      std::function<void(std::unique_ptr<FullScreenAd> ad, const std::string& error)> onLoaded) = 0;
  // The queue whose actions the game runs on its own thread during its frames.
  virtual MainThreadQueue& MainThread() = 0;
};

}  // namespace bombo
