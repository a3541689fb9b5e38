// Where the browser build keeps things: the store in the browser's persistent storage, the
// assets in the file system the page preloads, and no log file (the log goes to the console).
#include "platform/system/DataPaths.h"

#include "platform/web/BrowserStorage.h"

namespace bombo {

std::filesystem::path DataDirectory(const std::optional<std::filesystem::path>& override,
                                    std::string*) {
  if (override) return *override;
  // No storage: no place for the player's data, and the game says it plays without saving.
  return BrowserStorage::Mounted() ? BrowserStorage::Folder() : std::filesystem::path();
}

std::filesystem::path ExecutableDirectory() {
  return "/";
}

std::filesystem::path AssetsDirectory(const std::filesystem::path&) {
  // Where the build's --preload-file puts them.
  return "/assets";
}

std::filesystem::path LogFile() {
  return {};
}

}  // namespace bombo
