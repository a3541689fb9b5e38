#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <unistd.h>

#include "app/Simulation.h"
#include "core/DataPaths.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "scenes/AutoMatch.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"

namespace {

constexpr const char* kUsage =
    "Usage: bombo [options]\n"
    "  --headless        run without a window\n"
    "  --data-dir DIR    keep the player's data in DIR (default: $BOMBO_DATA_DIR,\n"
    "                    else $XDG_DATA_HOME/bombo, else ~/.local/share/bombo)\n"
    "  --seed N          seed the game's random numbers, for a reproducible run\n"
    "  --simulate N      play N automatic draws on all cores and print how often\n"
    "                    each number came out, with the chi-square test of fairness\n"
    "  --speed L         with --simulate: the game-speed level 0 to 4\n"
    "  --turns T         with --simulate: the paddle turns before each ball, 0 to 10\n"
    "  --list            with --simulate: print every draw with its seed\n"
    "  --verbose         echo the log on stderr\n"
    "  --help            show this help\n"
    "  --version         show the version\n";

struct Options {
  bool headless = false;
  std::optional<long> simulate;
  std::optional<int> speed;
  std::optional<int> turns;
  bool list = false;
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
    } else if (arg == "--simulate" || arg == "--speed" || arg == "--turns") {
      const char* text = value();
      char* end = nullptr;
      long number = text ? std::strtol(text, &end, 10) : 0;
      const bool valid = text && *end == '\0' &&
                         (arg == "--simulate" ? number >= 1
                          : arg == "--speed"  ? number >= 0 && number <= 4
                                              : number >= 0 && number <= 10);
      if (!valid) {
        std::fprintf(stderr, "bombo: %s needs a number in its range (see --help)\n",
                     argv[i - (text ? 1 : 0)]);
        return 2;
      }
      if (arg == "--simulate") options.simulate = number;
      if (arg == "--speed") options.speed = static_cast<int>(number);
      if (arg == "--turns") options.turns = static_cast<int>(number);
    } else if (arg == "--list") {
      options.list = true;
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
      std::printf("%s = %g\n", entry.key.c_str(),
                  static_cast<double>(std::get<float>(entry.value)));
  }
}

}  // namespace

// Plays one automatic match of the game scene and prints its draw.
void PlayHeadlessMatch(bombo::Log& log, bombo::Prefs& prefs, std::uint64_t seed) {
  bombo::Game game(log, prefs, seed);
  bombo::AddScenes(game);
  game.LoadScene(bombo::kJuego);
  bombo::HeadlessDriver driver(game);
  auto result = bombo::AutoMatch(game, driver).Play();
  std::printf("Draw:");
  for (int n : result.draw) std::printf(" %d", n);
  std::printf("\n%s after %.1f game seconds\n", result.finished ? "Finished" : "Unfinished",
              result.gameSeconds);
}

int main(int argc, char** argv) {
  auto parsed = ParseOptions(argc, argv);
  if (const int* code = std::get_if<int>(&parsed)) return *code;
  const auto& options = std::get<Options>(parsed);

  if (options.simulate) {
    bombo::SimulationOptions simulation;
    simulation.draws = *options.simulate;
    simulation.seed = options.seed;
    simulation.speed = options.speed;
    simulation.turns = options.turns;
    simulation.list = options.list;
    simulation.progress = isatty(STDERR_FILENO);
    return bombo::RunSimulation(simulation);
  }

  bombo::Log log;
  log.ToFile(bombo::LogFile());
  log.ToStderr(options.verbose);

  auto dataDir = bombo::DataDirectory(options.dataDir);
  auto prefs = bombo::Prefs::Open(dataDir, log);
  if (options.headless) PlayHeadlessMatch(log, *prefs, options.seed);
  prefs->Commit();
  std::printf("Store: %s%s\n", (dataDir / "prefs.sqlite3").c_str(),
              prefs->Persistent() ? "" : " (unusable: playing in memory)");
  PrintEntries(*prefs);
  return 0;
}
