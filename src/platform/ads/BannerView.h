#pragma once

#include "platform/ads/AdEvents.h"
#include "platform/ads/AdRequest.h"

namespace bombo {

// Where a banner stands on the screen.
enum class AdPosition { Top, Bottom };

// The size asked of a banner.
struct AdSize {
  // The width that means the whole width of the screen.
  static constexpr int kFullWidth = -1;
  int width = kFullWidth;        // in screen units, or kFullWidth
  bool anchoredAdaptive = true;  // height chosen by the service for the current orientation
  // The anchored adaptive size for the current orientation at `width`.
  static constexpr AdSize AnchoredAdaptive(int width) { return {width, true}; }
};

// A banner advert of an advertising service: loaded by request, shown while it lives.
class BannerView {
 public:
  virtual ~BannerView() = default;
  // Sets the handlers of the banner's events, in place of any set before.
  virtual void SetEvents(AdEvents events) = 0;
  // Asks for an advert; the banner shows it once loaded.
  virtual void LoadAd(const AdRequest& request) = 0;
  // Takes the banner off the screen for good; its events stop.
  virtual void Destroy() = 0;
};

}  // namespace bombo
