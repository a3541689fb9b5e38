/*
 * Ties a flock lock to the life of a file descriptor: Take opens and locks without waiting, moves
 * hand the descriptor on, and closing it releases the lock.
 */
#include "core/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace bombo {

InstanceLock InstanceLock::Take(const std::filesystem::path& file) {
  // Close-on-exec: a browser the game opens must not keep the save locked after the game ends.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return {-1, State::Unavailable, errno};
  int rc;
  // A signal can interrupt the call, which says nothing about the lock, so it is tried again.
  while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc == 0) return {fd, State::Held};
  // Saved first, since close may change errno.
  const int error = errno;
  close(fd);
  if (error == EWOULDBLOCK) return {-1, State::HeldByOther};
  return {-1, State::Unavailable, error};
}

// Device and inode together identify a file, so one recreated under the same name is told apart.
bool InstanceLock::StillAt(const std::filesystem::path& file) const {
  struct stat held {}, there {};
  if (fd_ < 0 || fstat(fd_, &held) != 0 || lstat(file.c_str(), &there) != 0) return false;
  return held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), error_(other.error_) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    state_ = other.state_;
    error_ = other.error_;
  }
  return *this;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace bombo
