#pragma once

#include <functional>

#include "platform/ads/AdEvents.h"
#include "platform/ads/AdRequest.h"

namespace bombo {

// A full-screen advert of an advertising service: an interstitial, a rewarded video or a
// rewarded interstitial. It is loaded once and shown once.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  // Sets the handlers of the advert's events, in place of any set before.
  virtual void SetEvents(AdEvents events) = 0;
  // Asks for an advert to show later.
  virtual void LoadAd(const AdRequest& request) = 0;
  // Whether an advert has loaded and has not been shown yet.
  virtual bool IsLoaded() const = 0;
  // Shows the advert over the game; `onReward` runs, on the service's thread, when the player
  // earns a rewarded advert's reward.
  virtual void Show(std::function<void(const Reward&)> onReward = {}) = 0;
  // Drops the advert for good; its events stop.
  virtual void Destroy() = 0;
};

}  // namespace bombo
