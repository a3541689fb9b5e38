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
    Unavailable,  // the lock file cannot be made or locked (a read-only folder, a folder or a
                  // symbolic link in its place): this copy cannot know it is alone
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
  // Whether the lock file at `file` is still the one this copy holds: a lock file removed or
  // replaced while the game runs would let another copy take a lock of its own.
  bool StillAt(const std::filesystem::path& file) const;
  // Why the lock is Unavailable, as errno said (0 otherwise).
  int error() const { return error_; }

 private:
  InstanceLock(int fd, State state, int error = 0) : fd_(fd), state_(state), error_(error) {}

  int fd_ = -1;
  State state_ = State::Unavailable;
  int error_ = 0;
};

}  // namespace bombo
