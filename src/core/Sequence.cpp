/*
 * Drives coroutines on a game clock: creating one registers its handle with the runner, awaiting
 * Wait or NextStep parks its entry with a wake time, and Step resumes the entries that are due,
 * then frees the frames that ended. The runner owns the frames; a Sequence holds just a pointer
 * and an id that is looked up on each call, so it may outlive its frame but must not be used once
 * the runner is gone.
 */
#include "core/Sequence.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "core/GameClock.h"

namespace bombo {

Sequence Sequence::promise_type::get_return_object() {
  auto handle = std::coroutine_handle<promise_type>::from_promise(*this);
  // The body has not begun yet, but initial_suspend never suspends, so the entry starts as
  // Running.
  id = context.runner->Register(handle, context.owner);
  return Sequence(context.runner, id);
}

void Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& promise = h.promise();
  promise.context.runner->Finished(promise.id);
}

void Sequence::Stop() {
  if (runner_) runner_->Stop(id_);
}

bool Sequence::Running() const {
  return runner_ && runner_->Running(id_);
}

void Wait::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  auto& promise = h.promise();
  promise.context.runner->Sleep(promise.id, seconds);
}

void NextStep::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  auto& promise = h.promise();
  promise.context.runner->Sleep(promise.id, 0.0);
}

SequenceRunner::~SequenceRunner() {
  for (auto& [id, entry] : entries_) entry.handle.destroy();
}

std::uint64_t SequenceRunner::Register(std::coroutine_handle<> handle, const void* owner) {
  auto id = nextId_++;
  entries_.emplace(id, Entry{handle, owner});
  return id;
}

void SequenceRunner::Sleep(std::uint64_t id, double seconds) {
  auto& entry = entries_.at(id);
  entry.state = State::Waiting;
  entry.wake = clock_.Now() + std::max(0.0, seconds);
  entry.order = nextOrder_++;
  // With step_ at 7, a zero wait is passed over by the Step call that runs as 7 and resumes in the
  // one that runs as 8, even if it began between calls.
  entry.step = step_;
}

void SequenceRunner::Finished(std::uint64_t id) {
  entries_.at(id).state = State::Done;
}

void SequenceRunner::Step() {
  const double now = clock_.Now() + GameClock::kSameInstant;
  // A resumed sequence may start or stop others and so change entries_; the due ids are copied out
  // first.
  std::vector<std::tuple<double, std::uint64_t, std::uint64_t>> due;
  for (const auto& [id, entry] : entries_) {
    if (entry.state == State::Waiting && !entry.stopped && entry.wake <= now && entry.step < step_)
      due.emplace_back(entry.wake, entry.order, id);
  }
  std::sort(due.begin(), due.end());
  for (const auto& [wake, order, id] : due) {
    auto it = entries_.find(id);
    // An earlier step may have stopped this one.
    if (it == entries_.end() || it->second.stopped || it->second.state != State::Waiting) continue;
    // Must come before resume: Stop reads this state to tell a frame in use from one it can
    // destroy.
    it->second.state = State::Running;
    it->second.handle.resume();
  }
  Collect();
  ++step_;
}

void SequenceRunner::Stop(std::uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  it->second.stopped = true;
  // A sequence that stops itself finishes its current step; it is destroyed once suspended.
  if (it->second.state != State::Running) {
    it->second.handle.destroy();
    entries_.erase(it);
  }
}

void SequenceRunner::StopOwner(const void* owner) {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, entry] : entries_)
    if (entry.owner == owner) ids.push_back(id);
  // Stop erases from entries_, so the ids are gathered before the first call.
  for (auto id : ids) Stop(id);
}

bool SequenceRunner::Running(std::uint64_t id) const {
  auto it = entries_.find(id);
  return it != entries_.end() && !it->second.stopped && it->second.state != State::Done;
}

std::size_t SequenceRunner::CountOf(const void* owner) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e.second.owner == owner && !e.second.stopped && e.second.state != State::Done;
      }));
}

// Destroys the frames of sequences that ended or were stopped while they ran.
void SequenceRunner::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto& entry = it->second;
    // A sequence that stopped itself arrives here as Waiting if it awaited again, or as Done if it
    // returned.
    if (entry.state == State::Done || (entry.stopped && entry.state != State::Running)) {
      entry.handle.destroy();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace bombo
