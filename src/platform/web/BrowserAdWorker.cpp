// The browser build has no threads: the advertising service's tasks run on the page's one
// thread, each from a timer set for when it falls due, and their reports reach the game through
// the same main-thread queue as on the desktop.
#include "platform/ads/AdWorker.h"

#include <emscripten.h>

#include <cmath>
#include <set>

namespace bombo {

namespace {

// The workers alive: a timer that fires after its worker went finds it missing and does nothing.
std::set<const void*>& LiveWorkers() {
  static std::set<const void*> live;
  return live;
}

}  // namespace

AdWorker::AdWorker() {
  LiveWorkers().insert(this);
}

AdWorker::~AdWorker() {
  LiveWorkers().erase(this);
  stopping_ = true;
  tasks_.clear();
}

void AdWorker::Post(double delaySeconds, std::function<void()> task) {
  if (!task || stopping_) return;
  const double delay = std::isfinite(delaySeconds) && delaySeconds > 0.0 ? delaySeconds : 0.0;
  const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(delay));
  tasks_.emplace(std::make_pair(due, nextOrder_++), std::move(task));
  emscripten_async_call(
      [](void* worker) {
        if (LiveWorkers().contains(worker)) static_cast<AdWorker*>(worker)->Run();
      },
      this, static_cast<int>(std::ceil(delay * 1000.0)));
}

std::size_t AdWorker::PendingCount() const {
  return tasks_.size();
}

bool AdWorker::OnWorkerThread() const {
  // There is no worker thread: the tasks run on the page's.
  return false;
}

void AdWorker::Hold(bool held) {
  held_ = held;
  if (!held_) Run();  // what fell due meanwhile
}

void AdWorker::Settle() {
  Run();
}

void AdWorker::Run() {
  // Not from inside one of its own tasks (one that lets the worker go): the run under way goes on
  // with what is due, in order.
  if (running_) return;
  // Every task due by now, in order; one posted by a task runs from its own timer.
  while (!stopping_ && !held_ && !tasks_.empty() && tasks_.begin()->first.first <= Clock::now()) {
    auto task = std::move(tasks_.begin()->second);
    tasks_.erase(tasks_.begin());
    running_ = true;
    task();
    if (!LiveWorkers().contains(this)) return;  // the task ended its worker
    running_ = false;
  }
}

}  // namespace bombo
