/*
 * Works out the game's folders from environment variables, the home folder and the place of the
 * running program. The first source that gives an answer wins, and an empty path means that none
 * did. Lookups that may fail use error codes instead of exceptions. Nothing is created here, and
 * only the asset candidates are tested for existence; a folder named by a variable is returned
 * untested.
 */
#include "platform/system/DataPaths.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace bombo {

namespace {

std::optional<std::filesystem::path> Env(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so the next source is tried.
  if (!value || std::string_view(value).empty()) return std::nullopt;
  return std::filesystem::path(value);
}

// An XDG base directory: the variable when it holds an absolute path, else the fallback below
// HOME, else below the working directory; empty when there is none of them (HOME unset and the
// working directory deleted).
std::filesystem::path XdgDir(const char* variable, const char* fallback) {
  // A relative value is passed over, as the XDG rules ask.
  if (auto dir = Env(variable); dir && dir->is_absolute()) return *dir;
  if (auto home = Env("HOME")) return *home / fallback;
  std::error_code error;
  auto here = std::filesystem::current_path(error);
  return error ? std::filesystem::path() : here / fallback;
}

}  // namespace

std::filesystem::path DataDirectory(const std::optional<std::filesystem::path>& override) {
  if (override) return *override;
  if (auto dir = Env("BOMBO_DATA_DIR")) return *dir;
  auto dir = XdgDir("XDG_DATA_HOME", ".local/share");
  // Without the empty test the result would be "bombo", a path relative to the working directory.
  return dir.empty() ? dir : dir / "bombo";
}

std::filesystem::path ExecutableDirectory() {
  std::error_code error;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path AssetsDirectory(const std::filesystem::path& exeDir) {
  if (auto dir = Env("BOMBO_ASSETS_DIR")) return *dir;
  std::vector<std::filesystem::path> candidates;
  // With an empty exeDir these would become relative paths and pick up folders near the working
  // directory.
  if (!exeDir.empty())
    candidates = {exeDir / "assets", exeDir / ".." / "assets", exeDir / ".." / ".." / "assets",
                  exeDir / ".." / "share" / "bombo"};
#ifdef BOMBO_INSTALL_DATADIR
  candidates.emplace_back(BOMBO_INSTALL_DATADIR);
#endif
  for (const auto& candidate : candidates) {
    std::error_code error;
    // A candidate that cannot be examined counts as absent. The one found loses its "..":
    // /opt/x/bin/../assets becomes /opt/x/assets.
    if (std::filesystem::is_directory(candidate, error))
      return std::filesystem::weakly_canonical(candidate, error);
  }
  return {};
}

std::filesystem::path LogFile() {
  auto dir = XdgDir("XDG_STATE_HOME", ".local/state");
  return dir.empty() ? dir : dir / "bombo" / "bombo.log";
}

}  // namespace bombo
