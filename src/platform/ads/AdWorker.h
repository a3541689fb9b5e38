#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace bombo {

// The thread of an in-process advertising service: runs posted tasks in the order they fall
// due, each after its delay in real time. Destroying it drops the tasks not yet run and joins
// the thread, so nothing it runs outlives it.
class AdWorker {
 public:
  // Starts the thread.
  AdWorker();
  // Drops what waits and joins the thread (after the task running, if any).
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  // Runs `task` on the thread `delaySeconds` of real time from now (at once for 0 or less);
  // tasks due at the same moment run in the order posted. Safe from any thread.
  void Post(double delaySeconds, std::function<void()> task);
  // How many tasks wait.
  std::size_t PendingCount() const;
  // Whether the caller is this worker's thread.
  bool OnWorkerThread() const;

  // For a test that chooses when the service answers, whatever the machine's load: while held,
  // no task starts, due or not (one running finishes).
  void Hold(bool held);
  // For the same test: waits until no task is due and none runs, so that everything due has
  // answered before its next frame. Returns at once while held.
  void Settle();

 private:
  using Clock = std::chrono::steady_clock;
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable settled_;
  std::map<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> tasks_;
  std::uint64_t nextOrder_ = 0;
  bool stopping_ = false;
  bool held_ = false;
  bool running_ = false;  // a task runs now
  std::thread thread_;    // last: it starts once everything above exists
};

}  // namespace bombo
