#pragma once

#include <functional>
#include <string>

namespace bombo {

// What the player earns for watching a rewarded advert.
struct Reward {
  std::string type;
  double amount = 0.0;
};

// The events of one advert. An advertising service may run any of them on a thread of its own,
// never the game's; a kind of advert runs only the events that apply to it. Empty ones are
// skipped.
struct AdEvents {
  std::function<void()> loaded;                                // ready to show
  std::function<void(const std::string& error)> failedToLoad;  // the request gave nothing
  std::function<void()> opening;                               // shown (a rewarded
                                                               // interstitial: presented)
  std::function<void(const std::string& error)> failedToShow;  // could not be shown
  std::function<void(const Reward& reward)> earnedReward;      // the player earned the reward
  std::function<void()> closed;                                // the player closed it
  std::function<void()> leavingApplication;                    // the player followed it out
};

}  // namespace bombo
