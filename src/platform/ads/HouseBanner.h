#pragma once

#include <memory>
#include <string>

#include "platform/ads/BannerView.h"

namespace bombo {

class HouseAdCore;
class HouseAdState;

// A banner of the house advertising service: it loads on the service's thread after the
// service's delay, then the strip at the top of the screen shows one of the game's adverts.
class HouseBanner : public BannerView {
 public:
  // A banner of `unitId` drawn through `core`.
  HouseBanner(std::weak_ptr<HouseAdCore> core, std::string unitId);
  ~HouseBanner() override;
  HouseBanner(const HouseBanner&) = delete;
  HouseBanner& operator=(const HouseBanner&) = delete;

  // The operations of BannerView, as it describes them.
  void SetEvents(AdEvents events) override;
  void LoadAd(const AdRequest& request) override;
  void Destroy() override;

 private:
  std::weak_ptr<HouseAdCore> core_;
  std::string unitId_;
  std::shared_ptr<HouseAdState> state_;
};

}  // namespace bombo
