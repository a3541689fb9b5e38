#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/system/UrlOpener.h"

namespace bombo {

// Opens addresses with the desktop's opener, xdg-open, started directly (never through a shell)
// with the address as its one argument. It does not wait for the opener; finished openers are
// reaped at the next Open and when this object goes.
class XdgOpener : public UrlOpener {
 public:
  // An opener that has started nothing yet.
  XdgOpener() = default;
  // Reaps the openers that have finished; one still running is left to the system.
  ~XdgOpener() override;
  XdgOpener(const XdgOpener&) = delete;
  XdgOpener& operator=(const XdgOpener&) = delete;

  // Starts xdg-open on `address` when it is openable; returns whether it could be started.
  bool Open(const std::string& address) override;

 private:
  void Reap();

  std::vector<pid_t> running_;
};

}  // namespace bombo
