#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <typeindex>

namespace bombo {

// Identifies "this method of this component": the owner's address and the member function.
class CallKey {
 public:
  template <class C>
  CallKey(const void* owner, void (C::*method)()) : owner_(owner), type_(typeid(C)) {
    static_assert(sizeof(method) <= sizeof(bits_));
    std::memcpy(bits_.data(), &method, sizeof(method));
  }
  const void* Owner() const { return owner_; }
  bool operator==(const CallKey& other) const {
    return owner_ == other.owner_ && type_ == other.type_ && bits_ == other.bits_;
  }

 private:
  const void* owner_;
  std::type_index type_;
  std::array<unsigned char, 2 * sizeof(void*)> bits_{};
};

// Delayed and repeating calls in game time, run once every fixed step. Calls due in the same
// step run in the order they fall due, ties in the order they were scheduled; a call scheduled
// while due calls run waits for the next step.
class Scheduler {
 public:
  // Runs `fn` once, `delay` game seconds after `now`.
  void Schedule(CallKey key, std::string name, double now, double delay, std::function<void()> fn);
  // Runs `fn` at `now` (on the next RunDue) and then every `period` game seconds.
  void ScheduleRepeating(CallKey key, std::string name, double now, double period,
                         std::function<void()> fn);
  // Removes every pending run of that method of that owner.
  void Cancel(const CallKey& key);
  // Removes every pending call of `owner`; a destroyed component calls this.
  void CancelOwner(const void* owner);
  bool IsScheduled(const CallKey& key) const;

  // Runs every call due at `now`.
  void RunDue(double now);

  std::size_t PendingCount() const { return calls_.size(); }
  // Names of the pending calls, soonest first (for the log and tests).
  std::vector<std::string> PendingNames() const;

 private:
  struct Call {
    double due;
    std::uint64_t order;
    CallKey key;
    std::string name;
    double period;  // 0: once
    std::function<void()> fn;
    bool operator<(const Call& other) const {
      return due != other.due ? due < other.due : order < other.order;
    }
  };
  void Add(Call call);

  std::set<Call> calls_;
  std::uint64_t nextOrder_ = 0;
  const CallKey* running_ = nullptr;
  bool runningCancelled_ = false;
};

}  // namespace bombo
