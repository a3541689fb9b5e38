#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ads/AdWorker.h"
#include "platform/ads/MainThreadQueue.h"

namespace bombo {
namespace {

TEST(AdWorker, RunsTasksOnItsOwnThreadInTheOrderTheyFallDue) {
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::atomic<int> done = 0;
  {
    AdWorker worker;
    const auto task = [&](int n) {
      return [&, n] {
        const std::lock_guard lock(mutex);
        order.push_back(n);
        threads.push_back(std::this_thread::get_id());
        ++done;
      };
    };
    worker.Post(0.05, task(3));
    worker.Post(0.0, task(1));
    worker.Post(0.0, task(2));  // due with 1: after it, as posted
    while (done < 3) std::this_thread::yield();
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  for (const auto& thread : threads) EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(AdWorker, GoingAwayDropsWhatHasNotRunAndWaitsForNothing) {
  std::atomic<bool> ran = false;
  {
    AdWorker worker;
    worker.Post(3600.0, [&] { ran = true; });
    EXPECT_EQ(worker.PendingCount(), 1u);
  }
  EXPECT_FALSE(ran);
}

TEST(MainThreadQueue, RunsWhatWasQueuedBeforeAndLeavesWhatThatQueuesForNextTime) {
  MainThreadQueue queue;
  std::vector<int> ran;
  queue.Enqueue([&] {
    ran.push_back(1);
    queue.Enqueue([&] { ran.push_back(3); });
  });
  queue.Enqueue([&] { ran.push_back(2); });
  queue.RunPending();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.PendingCount(), 1u);
  queue.RunPending();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, TakesActionsFromAnyThreadAndRunsThemOnTheCallers) {
  MainThreadQueue queue;
  std::thread::id ranOn;
  std::thread other([&] { queue.Enqueue([&] { ranOn = std::this_thread::get_id(); }); });
  other.join();
  queue.RunPending();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace bombo
