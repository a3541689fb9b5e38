#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/AdSurface.h"
#include "platform/ads/AdWorker.h"
#include "platform/ads/MainThreadQueue.h"

namespace bombo {

class HouseAdState;

// The kinds of house advert.
enum class HouseAdKind { Banner, Interstitial, Rewarded, RewardedInterstitial };

// The shared insides of the house advertising service: its timing, the surface it draws on, the
// queue to the game's thread and its worker thread. Adverts refer to it weakly, so an advert
// kept past its service does nothing. The worker is joined first when it goes, so no task
// outlives what it uses.
class HouseAdCore {
 public:
  // A service pacing itself by `settings`, drawing on `surface` (nothing is drawn when null).
  HouseAdCore(AdSettings settings, std::unique_ptr<AdSurface> surface);
  ~HouseAdCore();
  HouseAdCore(const HouseAdCore&) = delete;
  HouseAdCore& operator=(const HouseAdCore&) = delete;

  // The timing and units the service was made with.
  const AdSettings& Settings() const { return settings_; }
  // The queue to the game's thread.
  MainThreadQueue& MainThread() { return queue_; }
  // Runs `task` on the worker thread after `seconds` of real time.
  void Later(double seconds, std::function<void()> task);
  // The worker thread, for a test that chooses when it answers (AdWorker::Hold, Settle).
  AdWorker& Worker() { return worker_; }
  // Hands `action` to the game's thread.
  void OnMain(std::function<void()> action) { queue_.Enqueue(std::move(action)); }

  // The request configuration set last; the game's thread only.
  RequestConfiguration configuration;

  // Whether the house service has adverts for `unitId`: only its own "house-" units.
  static bool Serves(std::string_view unitId);
  // The error text of a unit the house service does not serve.
  static std::string NoFill(std::string_view unitId);
  // The next house advert of `kind` to show; the game's thread only.
  HouseAd NextAd(HouseAdKind kind);

  // Shows the banner strip with the next banner advert; the game's thread only.
  void ShowBanner();
  // Takes the banner strip away; the game's thread only.
  void HideBanner();
  // Puts `ad`'s page on the screen for `state`; false when another page is up. The game's
  // thread only; `onClose` runs when the player closes it.
  bool ShowPage(const HouseAd& ad, HouseAdState& state, std::function<void()> onClose);
  // Offers the close control of `state`'s page, if it is still up; the game's thread only.
  void OfferClose(const HouseAdState& state);
  // Takes `state`'s page away, if it is up; the game's thread only.
  bool HidePage(HouseAdState& state);

 private:
  AdSettings settings_;
  std::unique_ptr<AdSurface> surface_;
  MainThreadQueue queue_;
  const HouseAdState* page_ = nullptr;  // whose page is up
  int shown_ = 0;
  AdWorker worker_;  // last: joined before anything above goes
};

}  // namespace bombo
