#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/DataPaths.h"
#include "core/Log.h"
#include "core/Prefs.h"

namespace {

constexpr const char* kUsage =
    "Usage: bombo [options]\n"
    "  --headless        run without a window\n"
    "  --data-dir DIR    keep the player's data in DIR (default: $BOMBO_DATA_DIR,\n"
    "                    else $XDG_DATA_HOME/bombo, else ~/.local/share/bombo)\n"
    "  --seed N          seed the game's random numbers, for a reproducible run\n"
    "  --verbose         echo the log on stderr\n"
    "  --help            show this help\n"
    "  --version         show the version\n";

struct Options {
  bool headless = false;
  bool verbose = false;
  std::optional<std::filesystem::path> dataDir;
  unsigned long long seed = 1;
};

// The options, or the exit code when the command line asks for no game (help, version, an error).
std::variant<Options, int> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--version") {
      std::printf("bombo %s\n", BOMBO_VERSION);
      return 0;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--data-dir") {
      const char* dir = value();
      if (!dir) return (std::fputs("bombo: --data-dir needs a directory\n", stderr), 2);
      options.dataDir = dir;
    } else if (arg == "--seed") {
      const char* seed = value();
      char* end = nullptr;
      if (seed) options.seed = std::strtoull(seed, &end, 10);
      if (!seed || *end != '\0') return (std::fputs("bombo: --seed needs a number\n", stderr), 2);
    } else {
      std::fprintf(stderr, "bombo: unknown option %s\n%s", argv[i], kUsage);
      return 2;
    }
  }
  return options;
}

void PrintEntries(const bombo::Prefs& prefs) {
  for (const auto& entry : prefs.Entries()) {
    if (const auto* i = std::get_if<std::int32_t>(&entry.value))
      std::printf("%s = %d\n", entry.key.c_str(), *i);
    else
      std::printf("%s = %g\n", entry.key.c_str(), static_cast<double>(std::get<float>(entry.value)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = ParseOptions(argc, argv);
  if (const int* code = std::get_if<int>(&parsed)) return *code;
  const auto& options = std::get<Options>(parsed);

  bombo::Log log;
  log.ToFile(bombo::LogFile());
  log.ToStderr(options.verbose);

  auto dataDir = bombo::DataDirectory(options.dataDir);
  auto prefs = bombo::Prefs::Open(dataDir, log);
  prefs->Commit();
  std::printf("Store: %s%s\n", (dataDir / "prefs.sqlite3").c_str(),
              prefs->Persistent() ? "" : " (unusable: playing in memory)");
  PrintEntries(*prefs);
  return 0;
}
