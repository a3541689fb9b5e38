#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace bombo {

// Actions handed to the game's thread from any other: an advertising service's callbacks queue
// what they want done here, and the game runs it during a later frame.
class MainThreadQueue {
 public:
  // Queues `action`; safe from any thread.
  void Enqueue(std::function<void()> action);
  // Runs, on the game's thread, the actions queued before this call, oldest first; what they
  // queue themselves waits for the next call.
  void RunPending();
  // How many actions wait.
  std::size_t PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> actions_;
};

}  // namespace bombo
