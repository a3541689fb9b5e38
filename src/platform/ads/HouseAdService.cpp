/*
 * Implements the advertising service over one shared HouseAdCore. Adverts hold that core weakly,
 * so the service's pointer is what keeps it alive between calls. Initialize and
 * LoadRewardedInterstitial post their callbacks to the core's worker, where they run after the
 * configured delays, while work for the game's thread goes through the queue MainThread returns.
 */
#include "platform/ads/HouseAdService.h"

#include "platform/ads/HouseAdCore.h"
#include "platform/ads/HouseBanner.h"
#include "platform/ads/HouseFullScreenAd.h"

namespace bombo {

HouseAdService::HouseAdService(AdSettings settings, std::unique_ptr<AdSurface> surface)
    : core_(std::make_shared<HouseAdCore>(std::move(settings), std::move(surface))) {}

HouseAdService::~HouseAdService() = default;

void HouseAdService::SetIOSAppPauseOnBackground(bool pause) {
  iosPause_ = pause;
}

void HouseAdService::SetRequestConfiguration(const RequestConfiguration& configuration) {
  core_->configuration = configuration;
}

const RequestConfiguration& HouseAdService::Configuration() const {
  return core_->configuration;
}

void HouseAdService::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  if (!onComplete) return;
  // The callback runs on the worker, not on the caller's thread, 0.5 seconds later by default. If
  // the core goes before then, the task is dropped and the callback does not run.
  core_->Later(core_->Settings().initSeconds, [onComplete = std::move(onComplete)] {
    onComplete(InitializationStatus{{{"house", true}}});
  });
}

std::unique_ptr<BannerView> HouseAdService::CreateBanner(const std::string& unitId, AdSize,
                                                         AdPosition) {
  // The house strip always spans the top of the screen, which is all the game asks for.
  return std::make_unique<HouseBanner>(core_, unitId);
}

std::unique_ptr<FullScreenAd> HouseAdService::CreateInterstitial(const std::string& unitId) {
  return std::make_unique<HouseFullScreenAd>(core_, HouseAdKind::Interstitial, unitId);
}

std::unique_ptr<FullScreenAd> HouseAdService::CreateRewarded(const std::string& unitId) {
  return std::make_unique<HouseFullScreenAd>(core_, HouseAdKind::Rewarded, unitId);
}

void HouseAdService::LoadRewardedInterstitial(
    const std::string& unitId, const AdRequest&,
    std::function<void(std::unique_ptr<FullScreenAd> ad, const std::string& error)> onLoaded) {
  if (!onLoaded) return;
  // Held by a shared pointer because a task must be copyable; the callback takes it over.
  auto ad = std::make_shared<std::unique_ptr<HouseFullScreenAd>>(
      std::make_unique<HouseFullScreenAd>(core_, HouseAdKind::RewardedInterstitial, unitId));
  // The unit is checked only after the delay, so a failure arrives as late as a success would:
  // with the default of 1.0 second, "house-x" then yields an advert and "other" yields null with
  // the NoFill text.
  core_->Later(core_->Settings().loadSeconds, [ad, unitId, onLoaded = std::move(onLoaded)] {
    if (!HouseAdCore::Serves(unitId)) return onLoaded(nullptr, HouseAdCore::NoFill(unitId));
    (*ad)->MarkLoaded();
    // The advert arrives already loaded, so the receiver can call Show without LoadAd. The move
    // empties the shared holder and leaves the callback as sole owner.
    onLoaded(std::move(*ad), {});
  });
}

void HouseAdService::Hold(bool held) {
  core_->Worker().Hold(held);
}

void HouseAdService::Settle() {
  core_->Worker().Settle();
}

MainThreadQueue& HouseAdService::MainThread() {
  return core_->MainThread();
}

}  // namespace bombo
