/*
 * Starts the desktop's opener as a child process and remembers its process ID until it has been
 * waited for. Open first collects finished children, then checks the address, then spawns; true
 * means that the process started, not that a page was shown.
 */
#include "platform/system/XdgOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <algorithm>

extern char** environ;

namespace bombo {

std::unique_ptr<UrlOpener> SystemUrlOpener() {
  return std::make_unique<XdgOpener>();
}

XdgOpener::~XdgOpener() {
  Reap();
}

void XdgOpener::Reap() {
  // With WNOHANG, waitpid gives 0 only while the child still runs. A finished child gives its ID
  // and an error gives -1, and both leave the list.
  std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool XdgOpener::Open(const std::string& address) {
  Reap();
  if (!IsOpenableAddress(address)) return false;
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  // The opener's chatter is not the game's; its input is nothing.
  for (int fd : {0, 1, 2})
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  std::string program = "xdg-open";
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  running_.push_back(pid);
  return true;
}

}  // namespace bombo
