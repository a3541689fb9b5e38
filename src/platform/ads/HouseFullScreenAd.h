#pragma once

#include <memory>
#include <string>

#include "platform/ads/FullScreenAd.h"
#include "platform/ads/HouseAdCore.h"

namespace bombo {

class HouseAdState;

// An interstitial, rewarded video or rewarded interstitial of the house advertising service.
// It loads on the service's thread after the service's delay. Shown, it covers the screen and
// the game waits; the close control comes after the service's close delay (a rewarded advert
// earns its reward then), and the page gives the game back by itself after the dismiss delay.
class HouseFullScreenAd : public FullScreenAd {
 public:
  // An advert of `kind` for `unitId`, drawn through `core`.
  HouseFullScreenAd(std::weak_ptr<HouseAdCore> core, HouseAdKind kind, std::string unitId);
  ~HouseFullScreenAd() override;
  HouseFullScreenAd(const HouseFullScreenAd&) = delete;
  HouseFullScreenAd& operator=(const HouseFullScreenAd&) = delete;

  // The operations of FullScreenAd, as it describes them.
  void SetEvents(AdEvents events) override;
  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override;
  void Show(std::function<void(const Reward&)> onReward = {}) override;
  void Destroy() override;

  // Marks the advert loaded without a request (the service loads rewarded interstitials itself).
  void MarkLoaded();
  // The reward a rewarded house advert gives.
  static Reward HouseReward() { return {"Puntos", 100.0}; }

 private:
  // Ends the page when it is up; the game's thread only.
  static void Close(HouseAdCore& core, const std::shared_ptr<HouseAdState>& state);

  std::weak_ptr<HouseAdCore> core_;
  HouseAdKind kind_;
  std::string unitId_;
  std::shared_ptr<HouseAdState> state_;
};

}  // namespace bombo
