#pragma once

#include <memory>

#include "platform/ads/AdService.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/AdSurface.h"

namespace bombo {

class HouseAdCore;

// The desktop's advertising service: no network is ever contacted. It serves the game's own
// adverts for its "house-" units, drawn on an AdSurface, and behaves like a network's client:
// initialisation and every load complete after a short delay on a worker thread of its own,
// which runs the events; the game's thread picks up what they queue on MainThread(). Units it
// does not serve fail to load.
class HouseAdService : public AdService {
 public:
  // A service pacing itself by `settings` and drawing on `surface` (nothing drawn when null).
  HouseAdService(AdSettings settings, std::unique_ptr<AdSurface> surface);
  ~HouseAdService() override;
  HouseAdService(const HouseAdService&) = delete;
  HouseAdService& operator=(const HouseAdService&) = delete;

  // The operations of AdService, as it describes them.
  void SetIOSAppPauseOnBackground(bool pause) override;
  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
  std::unique_ptr<FullScreenAd> CreateInterstitial(const std::string& unitId) override;
  std::unique_ptr<FullScreenAd> CreateRewarded(const std::string& unitId) override;
  void LoadRewardedInterstitial(
      const std::string& unitId, const AdRequest& request,
      std::function<void(std::unique_ptr<FullScreenAd> ad, const std::string& error)> onLoaded)
      override;
  MainThreadQueue& MainThread() override;

  // The request configuration set last.
  const RequestConfiguration& Configuration() const;
  // Whether the iOS pause option was asked for (there is no iOS here).
  bool IOSAppPauseOnBackground() const { return iosPause_; }

  // For a test that chooses when the service answers, whatever the machine's load: holds every
  // answer back, or lets them go (AdWorker::Hold), and waits until everything due has answered
  // (AdWorker::Settle).
  void Hold(bool held);
  void Settle();

 private:
  std::shared_ptr<HouseAdCore> core_;
  bool iosPause_ = false;
};

}  // namespace bombo
