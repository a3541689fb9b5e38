/*
 * Runs HouseAdService through the life of each kind of advert, with a surface that writes down
 * draw calls instead of drawing. The service raises advert events on another thread, while the
 * work it leaves for the game waits in a queue that the test has to run itself. Pump does that
 * until a condition holds, so a test acts, pumps for the effect, then compares the recorded calls
 * and events. In each test the Drawn record is declared before the service, because the surface
 * inside the service keeps a reference to it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/HouseAdService.h"
#include "platform/ads/HouseFullScreenAd.h"
#include "platform/ads/MainThreadQueue.h"

namespace bombo {
namespace {

// What a surface was asked to draw, in order.
struct Drawn {
  std::vector<std::string> calls;
  // The callback handed over with the last page. Calling it stands for the player pressing close.
  std::function<void()> close;
};

class RecordingSurface : public AdSurface {
 public:
  // Keeps a reference, not a copy, so the test can still read the calls once the service owns the
  // surface.
  explicit RecordingSurface(Drawn& drawn) : drawn_(drawn) {}
  void ShowBanner(const HouseAd& ad) override { drawn_.calls.push_back("banner " + ad.headline); }
  void HideBanner() override { drawn_.calls.push_back("no banner"); }
  void ShowFullScreen(const HouseAd& ad, std::function<void()> onClose) override {
    drawn_.calls.push_back("page " + ad.headline);
    drawn_.close = std::move(onClose);
  }
  void OfferClose() override { drawn_.calls.push_back("close offered"); }
  void HideFullScreen() override { drawn_.calls.push_back("no page"); }

 private:
  Drawn& drawn_;
};

// The events an advert ran, with the thread of each, safe to read while the worker writes.
struct Events {
  std::mutex mutex;
  std::vector<std::string> names;
  std::vector<std::thread::id> threads;

  // Runs on whichever thread raises the event, and that thread's id is what gets stored. Both
  // vectors grow under one lock, so entry i of each belongs to the same event.
  void Add(std::string name) {
    const std::lock_guard lock(mutex);
    names.push_back(std::move(name));
    threads.push_back(std::this_thread::get_id());
  }
  // Takes the lock, so a Pump condition can poll it while events are still arriving.
  std::size_t Count() {
    const std::lock_guard lock(mutex);
    return names.size();
  }
  // The handlers hold a pointer to this object, so it must stay in place for as long as an advert
  // may raise an event.
  AdEvents Handlers() {
    AdEvents e;
    e.loaded = [this] { Add("loaded"); };
    e.failedToLoad = [this](const std::string& error) { Add("failedToLoad " + error); };
    e.opening = [this] { Add("opening"); };
    e.failedToShow = [this](const std::string& error) { Add("failedToShow " + error); };
    e.earnedReward = [this](const Reward& r) {
      // The cast drops any fraction, so an amount of 10 reads "10" with no decimals. The rewarded
      // test builds its expected text the same way.
      Add("earnedReward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
    };
    e.closed = [this] { Add("closed"); };
    e.leavingApplication = [this] { Add("leavingApplication"); };
    return e;
  }
};

AdSettings Quick() {
  AdSettings settings;
  settings.initSeconds = settings.loadSeconds = settings.closeSeconds = 0.0;
  // An hour, far beyond the 30 seconds Pump allows, so what this delay times cannot happen during
  // a test.
  settings.dismissSeconds = 3600.0;
  return settings;
}

// Runs the game's side of the queue until `done`, as frames would.
bool Pump(HouseAdService& service, const std::function<bool()>& done) {
  // A deadline on the steady clock turns an event that never comes into a failed assertion instead
  // of a hang. The condition is tested before the queue is run, so one that already holds returns
  // true without running anything.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    service.MainThread().RunPending();
    std::this_thread::yield();
  }
  return true;
}

TEST(HouseAdService, InitialisationCompletesOnTheServicesThread) {
  Drawn drawn;
  HouseAdService service(Quick(), std::make_unique<RecordingSurface>(drawn));
  // Set last in the callback, after the thread id, so the id is complete once the loop below sees
  // true. That loop does not run the game's queue: the callback has to arrive without it.
  std::atomic<bool> done = false;
  std::thread::id on;
  service.Initialize([&](const InitializationStatus& status) {
    on = std::this_thread::get_id();
    EXPECT_FALSE(status.adapters.empty());
    done = true;
  });
  while (!done) std::this_thread::yield();
  EXPECT_NE(on, std::this_thread::get_id());
}

TEST(HouseAdService, AnInterstitialLoadsShowsOffersItsCloseAndCloses) {
  Drawn drawn;
  HouseAdService service(Quick(), std::make_unique<RecordingSurface>(drawn));
  Events events;
  // The tests that expect an advert use unit names starting with "house-"; the two other names
  // used here end in "No fill".
  auto ad = service.CreateInterstitial("house-interstitial");
  ad->SetEvents(events.Handlers());
  EXPECT_FALSE(ad->IsLoaded());
  ad->LoadAd({});
  ASSERT_TRUE(Pump(service, [&] { return ad->IsLoaded(); }));
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded());  // shown once per load
  // The first check comes before the queue is run, and back() needs an entry, so this relies on
  // Show having drawn the page by the time it returns.
  ASSERT_TRUE(Pump(service, [&] { return drawn.calls.back() == "close offered"; }));
  drawn.close();
  // The three are loaded, opening and closed. Waiting for the last one means the lists are
  // complete when they are compared.
  ASSERT_TRUE(Pump(service, [&] { return events.Count() == 3; }));
  EXPECT_EQ(events.names, (std::vector<std::string>{"loaded", "opening", "closed"}));
  for (const auto& thread : events.threads) EXPECT_NE(thread, std::this_thread::get_id());
  ASSERT_EQ(drawn.calls.size(), 3u);
  // rfind from position 0 equals 0 only if the text starts with the prefix, which leaves the
  // headline free to change.
  EXPECT_EQ(drawn.calls[0].rfind("page ", 0), 0u);
  EXPECT_EQ(drawn.calls[2], "no page");
}

TEST(HouseAdService, UnitsOfARealNetworkFailToLoad) {
  Drawn drawn;
  HouseAdService service(Quick(), std::make_unique<RecordingSurface>(drawn));
  Events events;
  auto banner = service.CreateBanner("ca-app-pub-0000/1111",
                                     AdSize::AnchoredAdaptive(AdSize::kFullWidth), AdPosition::Top);
  banner->SetEvents(events.Handlers());
  banner->LoadAd({});
  ASSERT_TRUE(Pump(service, [&] { return events.Count() == 1; }));
  // Only the start of the message is fixed; the whole text is printed if the check fails.
  EXPECT_EQ(events.names[0].rfind("failedToLoad No fill", 0), 0u) << events.names[0];
  EXPECT_TRUE(drawn.calls.empty());
}

TEST(HouseAdService, ABannerShowsOnceLoadedAndGoesWhenDestroyed) {
  Drawn drawn;
  HouseAdService service(Quick(), std::make_unique<RecordingSurface>(drawn));
  Events events;
  auto banner = service.CreateBanner("house-banner", AdSize::AnchoredAdaptive(AdSize::kFullWidth),
                                     AdPosition::Top);
  banner->SetEvents(events.Handlers());
  banner->LoadAd({});
  // Nobody calls Show on a banner: loading it is enough to have it drawn once the queue runs.
  ASSERT_TRUE(Pump(service, [&] { return !drawn.calls.empty(); }));
  EXPECT_EQ(drawn.calls[0].rfind("banner ", 0), 0u);
  banner->Destroy();
  // Checked without pumping, so Destroy must take the strip down before it returns.
  EXPECT_EQ(drawn.calls.back(), "no banner");
  EXPECT_EQ(events.names, std::vector<std::string>{"loaded"});
}

TEST(HouseAdService, ARewardedVideoEarnsItsRewardAndCannotShowBeforeItLoads) {
  Drawn drawn;
  HouseAdService service(Quick(), std::make_unique<RecordingSurface>(drawn));
  Events events;
  auto ad = service.CreateRewarded("house-rewarded");
  ad->SetEvents(events.Handlers());
  // Nothing has been loaded yet, so this has to report failedToShow. It is the first of five
  // events, before loaded, opening, earnedReward and closed, which puts the reward at index 3.
  ad->Show();
  ASSERT_TRUE(Pump(service, [&] { return events.Count() == 1; }));
  EXPECT_EQ(events.names[0].rfind("failedToShow", 0), 0u);
  ad->LoadAd({});
  ASSERT_TRUE(Pump(service, [&] { return ad->IsLoaded(); }));
  ad->Show();
  ASSERT_TRUE(Pump(service, [&] { return drawn.calls.back() == "close offered"; }));
  drawn.close();
  ASSERT_TRUE(Pump(service, [&] { return events.Count() == 5; }));
  // The expected text comes from the service's own reward, so changing its type or amount does not
  // break the test.
  const Reward reward = HouseFullScreenAd::HouseReward();
  EXPECT_EQ(events.names[3],
            "earnedReward " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)));
  EXPECT_EQ(events.names[4], "closed");
}

TEST(HouseAdService, ARewardedInterstitialArrivesThroughItsCallbackOffTheGamesThread) {
  Drawn drawn;
  HouseAdService service(Quick(), std::make_unique<RecordingSurface>(drawn));
  // Both callbacks run off this thread, so the variables they write are locked here too, even
  // inside the Pump condition.
  std::mutex mutex;
  std::unique_ptr<FullScreenAd> loaded;
  // Starts non-empty, so finding it empty later proves that the callback wrote it.
  std::string error = "none yet";
  std::thread::id on;
  service.LoadRewardedInterstitial("house-rewarded-interstitial", {},
                                   [&](std::unique_ptr<FullScreenAd> ad, const std::string& e) {
                                     const std::lock_guard lock(mutex);
                                     // The callback receives ownership, and moving the advert out
                                     // keeps it alive after the call.
                                     loaded = std::move(ad);
                                     error = e;
                                     on = std::this_thread::get_id();
                                   });
  service.LoadRewardedInterstitial("other-unit", {},
                                   [&](std::unique_ptr<FullScreenAd> ad, const std::string& e) {
                                     const std::lock_guard lock(mutex);
                                     // A failed load hands over no advert, only the error text.
                                     EXPECT_EQ(ad, nullptr);
                                     EXPECT_EQ(e.rfind("No fill", 0), 0u);
                                   });
  ASSERT_TRUE(Pump(service, [&] {
    const std::lock_guard lock(mutex);
    return loaded != nullptr;
  }));
  const std::lock_guard lock(mutex);
  EXPECT_EQ(error, "");
  EXPECT_NE(on, std::this_thread::get_id());
  EXPECT_TRUE(loaded->IsLoaded());
}

TEST(HouseAdService, OnePageAtATimeAndADestroyedAdvertTakesItsPageAway) {
  Drawn drawn;
  HouseAdService service(Quick(), std::make_unique<RecordingSurface>(drawn));
  Events first, second;
  auto a = service.CreateInterstitial("house-interstitial");
  auto b = service.CreateInterstitial("house-interstitial");
  a->SetEvents(first.Handlers());
  b->SetEvents(second.Handlers());
  a->LoadAd({});
  b->LoadAd({});
  ASSERT_TRUE(Pump(service, [&] { return a->IsLoaded() && b->IsLoaded(); }));
  a->Show();
  b->Show();
  // The second advert's events are loaded and then failedToShow, because the first one's page is
  // still up.
  ASSERT_TRUE(Pump(service, [&] { return second.Count() == 2; }));
  EXPECT_EQ(second.names[1].rfind("failedToShow", 0), 0u);
  EXPECT_TRUE(b->IsLoaded());  // still there for later
  a->Destroy();
  EXPECT_EQ(drawn.calls.back(), "no page");
  drawn.close();  // a stale close control does nothing
  // Runs whatever the stale close may have queued, so the count below would catch a page hidden
  // twice.
  service.MainThread().RunPending();
  EXPECT_EQ(std::count(drawn.calls.begin(), drawn.calls.end(), "no page"), 1);
}

}  // namespace
}  // namespace bombo
