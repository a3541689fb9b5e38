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

 private:
  using Clock = std::chrono::steady_clock;
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> tasks_;
  std::uint64_t nextOrder_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace bombo
