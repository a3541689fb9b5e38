// The browser's lock on the save: each tab has a file system of its own, so a file lock would
// never see another tab. The page asks the browser's Web Locks for the save before the game
// starts (page/bombo.js) and holds it for as long as the tab lives; a second tab is refused it.
// A browser without Web Locks cannot tell: "no locks available", and the game writes nothing.
#include <cerrno>

#include "core/InstanceLock.h"
#include "platform/web/BrowserStorage.h"

namespace bombo {

InstanceLock InstanceLock::Take(const std::filesystem::path&) {
  if (!BrowserStorage::TabLockKnown()) return {-1, State::Unavailable, ENOLCK};
  return {-1, BrowserStorage::HoldsTabLock() ? State::Held : State::HeldByOther};
}

// The tab's lock is the browser's, not a file: nothing at a path can take it away.
bool InstanceLock::StillAt(const std::filesystem::path&) const {
  return state_ == State::Held;
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(other.fd_), state_(other.state_), error_(other.error_) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  fd_ = other.fd_;
  state_ = other.state_;
  error_ = other.error_;
  return *this;
}

InstanceLock::~InstanceLock() = default;

}  // namespace bombo
