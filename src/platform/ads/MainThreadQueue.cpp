/*
 * Holds the mutex only while touching the list, so queued actions run unlocked.
 */
#include "platform/ads/MainThreadQueue.h"

namespace bombo {

void MainThreadQueue::Enqueue(std::function<void()> action) {
  if (!action) return;
  const std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> due;
  {
    const std::lock_guard lock(mutex_);
    // Taking the whole batch lets an action call Enqueue without deadlocking or growing the vector
    // being walked.
    due.swap(actions_);
  }
  for (auto& action : due) action();
}

std::size_t MainThreadQueue::PendingCount() const {
  const std::lock_guard lock(mutex_);
  return actions_.size();
}

}  // namespace bombo
