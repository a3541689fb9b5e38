#include "platform/system/DataPaths.h"

#include <unistd.h>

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

// HOME when it names a folder the game can write in; else why not, in `trouble`.
std::optional<std::filesystem::path> Home(std::string& trouble) {
  auto home = Env("HOME");
  std::error_code error;
  if (!home)
    trouble = "HOME is not set";
  else if (!home->is_absolute() || !std::filesystem::is_directory(*home, error))
    trouble = "HOME (" + home->string() + ") is not a folder";
  else if (access(home->c_str(), W_OK | X_OK) != 0)
    trouble = "HOME (" + home->string() + ") is a folder the game cannot write in";
  else
    return home;
  return std::nullopt;
}

// An XDG base directory: the variable when it holds an absolute path, else the fallback below
// HOME, else below the working directory (said in `note`); empty when there is none of them
// (no usable HOME and the working directory deleted).
std::filesystem::path XdgDir(const char* variable, const char* fallback,
                             std::string* note = nullptr) {
  if (auto dir = Env(variable); dir && dir->is_absolute()) return *dir;
  std::string trouble;
  if (auto home = Home(trouble)) return *home / fallback;
  std::error_code error;
  auto here = std::filesystem::current_path(error);
  if (note) *note = trouble;
  return error ? std::filesystem::path() : here / fallback;
}

}  // namespace

std::filesystem::path DataDirectory(const std::optional<std::filesystem::path>& override,
                                    std::string* note) {
  if (override) return *override;
  if (auto dir = Env("BOMBO_DATA_DIR")) return *dir;
  std::string trouble;
  auto dir = XdgDir("XDG_DATA_HOME", ".local/share", &trouble);
  if (dir.empty()) {
    if (note) *note = trouble + ", and there is no working folder either: nothing is saved";
    return dir;
  }
  dir /= "bombo";
  if (note && !trouble.empty()) *note = trouble + "; the save is kept in " + dir.string();
  return dir;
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
