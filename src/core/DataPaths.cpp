/*
 * Works out where the data, the log and the assets lie from the environment, the executable's
 * place and fixed fallbacks. In each case the choices are tried in order and the first that fits
 * wins. These functions only name paths and create no directory.
 */
#include "core/DataPaths.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace bombo {

namespace {

std::optional<std::filesystem::path> Env(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so the caller goes on to its next choice.
  if (!value || std::string_view(value).empty()) return std::nullopt;
  return std::filesystem::path(value);
}

// An XDG base directory: the variable when it holds an absolute path, else the fallback below HOME.
std::filesystem::path XdgDir(const char* variable, const char* fallback) {
  if (auto dir = Env(variable); dir && dir->is_absolute()) return *dir;
  auto home = Env("HOME").value_or(std::filesystem::current_path());
  return home / fallback;
}

}  // namespace

std::filesystem::path DataDirectory(const std::optional<std::filesystem::path>& override) {
  if (override) return *override;
  if (auto dir = Env("BOMBO_DATA_DIR")) return *dir;
  return XdgDir("XDG_DATA_HOME", ".local/share") / "bombo";
}

std::filesystem::path ExecutableDirectory() {
  std::error_code error;
  // With an error code a failed read gives an empty path instead of an exception.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path AssetsDirectory(const std::filesystem::path& exeDir) {
  if (auto dir = Env("BOMBO_ASSETS_DIR")) return *dir;
  std::vector<std::filesystem::path> candidates;
  if (!exeDir.empty())
    candidates = {exeDir / "assets", exeDir / ".." / "assets", exeDir / ".." / ".." / "assets",
                  exeDir / ".." / "share" / "bombo"};
#ifdef BOMBO_INSTALL_DATADIR
  candidates.emplace_back(BOMBO_INSTALL_DATADIR);
#endif
  // The order decides: for /opt/b/bin, /opt/b/bin/assets wins over /opt/b/assets. A candidate that
  // cannot be examined counts as no directory, and an empty path means none was found.
  for (const auto& candidate : candidates) {
    std::error_code error;
    if (std::filesystem::is_directory(candidate, error))
      return std::filesystem::weakly_canonical(candidate, error);
  }
  return {};
}

std::filesystem::path LogFile() {
  return XdgDir("XDG_STATE_HOME", ".local/state") / "bombo" / "bombo.log";
}

}  // namespace bombo
