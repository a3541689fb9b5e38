#include "core/StoreFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace bombo {

namespace {

std::function<bool(bool)>& Watcher() {
  static std::function<bool(bool)> watcher;
  return watcher;
}

bool Sync(const std::filesystem::path& path, int flags, std::error_code& ec) {
  const int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) {
    ec.assign(errno, std::generic_category());
    return false;
  }
  const bool ok = fsync(fd) == 0 || errno == EINVAL;  // a file system that cannot sync a folder
  if (!ok) ec.assign(errno, std::generic_category());
  close(fd);
  return ok;
}

}  // namespace

void StoreFiles::Watch(std::function<bool(bool)> watcher) {
  Watcher() = std::move(watcher);
}

bool StoreFiles::Go(bool needsSpace, std::error_code& ec) {
  ec.clear();
  if (const auto& watcher = Watcher(); watcher && !watcher(needsSpace)) {
    ec = std::make_error_code(std::errc::no_space_on_device);
    return false;
  }
  return true;
}

bool StoreFiles::Link(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::error_code& ec) {
  if (!Go(false, ec)) return false;
  std::filesystem::create_hard_link(from, to, ec);
  if (!ec) return true;
  // No second names here (the browser's file system, some removable disks): a copy, synced.
  if (!Go(true, ec)) return false;
  std::filesystem::copy_file(from, to, ec);
  return !ec && SyncFile(to, ec);
}

bool StoreFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::error_code& ec) {
  if (!Go(false, ec)) return false;
  std::filesystem::rename(from, to, ec);
  return !ec;
}

bool StoreFiles::Remove(const std::filesystem::path& file, std::error_code& ec) {
  if (!Go(false, ec)) return false;
  std::filesystem::remove(file, ec);
  return !ec;
}

bool StoreFiles::SyncFile(const std::filesystem::path& file, std::error_code& ec) {
  return Go(false, ec) && Sync(file, O_RDONLY, ec);
}

bool StoreFiles::SyncFolder(const std::filesystem::path& folder, std::error_code& ec) {
  return Go(false, ec) && Sync(folder, O_RDONLY | O_DIRECTORY, ec);
}

}  // namespace bombo
