/*
 * Runs delayed tasks on one thread from a map ordered by due time, then by posting number, so the
 * first entry is the next to run. Post, Hold and the destructor change state under the mutex and
 * then wake Run, which examines everything afresh after each wake. Run signals settled_ whenever
 * it goes idle, which is what Settle waits for.
 */
#include "platform/ads/AdWorker.h"

#include <cmath>

namespace bombo {

AdWorker::AdWorker() : thread_([this] { Run(); }) {}

AdWorker::~AdWorker() {
  decltype(tasks_) dropped;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(tasks_);
  }
  wake_.notify_all();
  thread_.join();
  // What the dropped tasks hold goes here, outside the lock, once the thread has stopped.
}

void AdWorker::Post(double delaySeconds, std::function<void()> task) {
  if (!task) return;
  const double delay = std::isfinite(delaySeconds) && delaySeconds > 0.0 ? delaySeconds : 0.0;
  const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(delay));
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    // The counter breaks ties: of two tasks due at the same instant, number 4 runs before number
    // 5. Without it the second would be a duplicate key and emplace would discard it.
    tasks_.emplace(std::make_pair(due, nextOrder_++), std::move(task));
  }
  wake_.notify_all();
}

std::size_t AdWorker::PendingCount() const {
  const std::lock_guard lock(mutex_);
  return tasks_.size();
}

bool AdWorker::OnWorkerThread() const {
  return std::this_thread::get_id() == thread_.get_id();
}

void AdWorker::Hold(bool held) {
  {
    const std::lock_guard lock(mutex_);
    held_ = held;
  }
  wake_.notify_all();
  settled_.notify_all();
}

void AdWorker::Settle() {
  std::unique_lock lock(mutex_);
  settled_.wait(lock, [this] {
    // A task leaves the map before it runs, so an empty map alone does not mean idle; running_
    // covers that gap.
    return held_ || stopping_ ||
           (!running_ && (tasks_.empty() || tasks_.begin()->first.first > Clock::now()));
  });
}

void AdWorker::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty() || held_) {
      settled_.notify_all();
      wake_.wait(lock);
      continue;
    }
    const auto first = tasks_.begin();
    if (first->first.first > Clock::now()) {
      settled_.notify_all();
      wake_.wait_until(lock, first->first.first);
      continue;
    }
    auto task = std::move(first->second);
    tasks_.erase(first);
    running_ = true;
    // The task runs unlocked so that it can call Post itself: mutex_ is not recursive.
    lock.unlock();
    task();
    lock.lock();
    running_ = false;
  }
  settled_.notify_all();
}

}  // namespace bombo
