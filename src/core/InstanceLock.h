#pragma once

#include <filesystem>

namespace bombo {

// An exclusive lock on a file for as long as this object lives, so that two copies of the game
// never write one save. The lock goes with the process: a killed game leaves nothing to clean
// up. A second open in the same process is refused like another process.
class InstanceLock {
 public:
  enum class State {
    Held,         // this copy holds the lock
    HeldByOther,  // another copy holds it
    Unavailable,  // the lock file cannot be made (a read-only folder): nobody can write there
  };

  // Takes the lock on `file`, creating it when absent.
  static InstanceLock Take(const std::filesystem::path& file);

  InstanceLock() = default;  // holds nothing

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  State state() const { return state_; }

 private:
  InstanceLock(int fd, State state) : fd_(fd), state_(state) {}

  int fd_ = -1;
  State state_ = State::Unavailable;
};

}  // namespace bombo
