/*
 * Checks AdWorker, which runs posted tasks on a thread of its own after a delay in seconds, and
 * MainThreadQueue, which keeps actions until some thread calls RunPending. The worker tests share
 * vectors with that second thread, so they guard them with a mutex and let a counter or Settle say
 * when to look. The queue tests need no lock, as the actions run inside RunPending on the calling
 * thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
    // Declared after the mutex and the vectors, so it is destroyed before what its tasks capture.
    AdWorker worker;
    const auto task = [&](int n) {
      return [&, n] {
        const std::lock_guard lock(mutex);
        order.push_back(n);
        threads.push_back(std::this_thread::get_id());
        // Counted last: whoever reads 3 also finds all three entries in both vectors.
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
    // Due in an hour, so a destructor that waited for it would hang the test.
    worker.Post(3600.0, [&] { ran = true; });
    EXPECT_EQ(worker.PendingCount(), 1u);
  }
  EXPECT_FALSE(ran);
}

// A test that chooses when the service answers: held, nothing starts; let go, Settle returns once
// everything due has run, what a task posts for now included, and leaves what is not due.
TEST(AdWorker, HeldRunsNothingAndSettledHasRunEverythingDue) {
  std::mutex mutex;
  std::vector<int> ran;
  const auto note = [&](int n) {
    const std::lock_guard lock(mutex);
    ran.push_back(n);
  };
  AdWorker worker;
  worker.Hold(true);
  worker.Post(0.0, [&] {
    note(1);
    worker.Post(0.0, [&] { note(2); });
  });
  worker.Post(3600.0, [&] { note(3); });
  worker.Settle();  // at once while held
  // Gives the worker's thread time to start a due task, if holding did not stop it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  {
    const std::lock_guard lock(mutex);
    EXPECT_TRUE(ran.empty());
  }
  worker.Hold(false);
  worker.Settle();
  {
    const std::lock_guard lock(mutex);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  }
  EXPECT_EQ(worker.PendingCount(), 1u);
}

TEST(MainThreadQueue, RunsWhatWasQueuedBeforeAndLeavesWhatThatQueuesForNextTime) {
  MainThreadQueue queue;
  std::vector<int> ran;
  queue.Enqueue([&] {
    ran.push_back(1);
    // Queued while RunPending is at work, so it runs behind 2, in the second call.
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
