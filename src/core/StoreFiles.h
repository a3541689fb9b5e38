#pragma once

#include <filesystem>
#include <functional>
#include <system_error>

namespace bombo {

// The file operations by which the store replaces a damaged file: each one durable when it
// returns true (a folder's change synced with the folder), each one failing with errno's word.
// A test may watch them, to stop the process at one or to fail them as on a full disk.
class StoreFiles {
 public:
  // Gives `from` a second name `to` (the same bytes, nothing copied), or a copy of it where the
  // file system has no such names; `to` must not exist.
  static bool Link(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::error_code& ec);
  static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::error_code& ec);
  // Removes `file` if it is there (true when it is gone).
  static bool Remove(const std::filesystem::path& file, std::error_code& ec);
  static bool SyncFile(const std::filesystem::path& file, std::error_code& ec);
  static bool SyncFolder(const std::filesystem::path& folder, std::error_code& ec);

  // Called before each operation with whether it needs room on the disk; returning false fails
  // it as a full disk does. An empty function: none.
  static void Watch(std::function<bool(bool needsSpace)> watcher);

 private:
  static bool Go(bool needsSpace, std::error_code& ec);
};

}  // namespace bombo
