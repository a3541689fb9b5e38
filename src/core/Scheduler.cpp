/*
 * Keeps calls in a set sorted by due time, then by the number Add hands out, so the front one is
 * next. RunDue takes due calls out one at a time and puts repeating ones back. The running_
 * pointer and its flag let a callback cancel the very call that is running.
 */
#include "core/Scheduler.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace bombo {

void Scheduler::Add(Call call) {
  call.order = nextOrder_++;
  calls_.insert(std::move(call));
}

void Scheduler::Schedule(CallKey key, std::string name, double now, double delay,
                         std::function<void()> fn) {
  Add({now + std::max(0.0, delay), 0, key, std::move(name), 0.0, std::move(fn)});
}

void Scheduler::ScheduleRepeating(CallKey key, std::string name, double now, double period,
                                  std::function<void()> fn) {
  // A period of zero would run the call every step forever; one fixed step is the least.
  Add({now, 0, key, std::move(name), std::max(period, 0.02), std::move(fn)});
}

void Scheduler::Cancel(const CallKey& key) {
  std::erase_if(calls_, [&](const Call& call) { return call.key == key; });
  // The running call is no longer in calls_, so the flag is what stops RunDue from adding it
  // again.
  if (running_ && *running_ == key) runningCancelled_ = true;
}

void Scheduler::CancelOwner(const void* owner) {
  std::erase_if(calls_, [&](const Call& call) { return call.key.Owner() == owner; });
  if (running_ && running_->Owner() == owner) runningCancelled_ = true;
}

bool Scheduler::IsScheduled(const CallKey& key) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& call) { return call.key == key; });
}

void Scheduler::RunDue(double now) {
  // Calls added from here on get this number or higher, so a callback that schedules with no delay
  // cannot keep the loop going.
  const std::uint64_t cutoff = nextOrder_;
  while (!calls_.empty()) {
    auto first = calls_.begin();
    if (first->due > now || first->order >= cutoff) break;
    Call call = std::move(calls_.extract(first).value());
    running_ = &call.key;
    runningCancelled_ = false;
    call.fn();
    running_ = nullptr;
    if (call.period > 0.0 && !runningCancelled_) {
      // Counted from the due time, so lateness does not add up: due 1.00 with period 0.5, run at
      // 1.02, is next due at 1.50.
      call.due += call.period;
      Add(std::move(call));
    }
  }
}

std::vector<std::string> Scheduler::PendingNames() const {
  std::vector<std::string> names;
  for (const auto& call : calls_) names.push_back(call.name);
  return names;
}

}  // namespace bombo
