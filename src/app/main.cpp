#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <unistd.h>

#include "app/Simulation.h"
#include "app/WindowedGame.h"
#include "core/DataPaths.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "scenes/JuegoScene.h"
#include "scenes/KeyShortcuts.h"
#include "scenes/PlayerMatch.h"
#include "scenes/Scenes.h"
#include "ticket/Formato.h"

namespace {

constexpr const char* kUsage =
    "Usage: bombo [options]\n"
    "  --headless        run without a window: play one match with a random ticket of 15\n"
    "                    and print it\n"
    "  --save            with --headless: save the ticket once the draw's statistics are in\n"
    "  --windowed        open in a window (the default)\n"
    "  --fullscreen      fill the screen\n"
    "  --width W         the window's width (default 1280)\n"
    "  --height H        the window's height (default 720)\n"
    "  --frames N        with a window: quit after N frames (for measurements)\n"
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

constexpr const char* kWindowKeys =
    "  F11, Alt+Enter    fill the screen or go back to a window\n"
    "  Ctrl+Q            quit (closing the window does too)\n";

struct Options {
  bool headless = false;
  bool save = false;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  unsigned long long frames = 0;
  bool seedGiven = false;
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
      std::printf("\nKeys in the window:\n%s%s", bombo::KeyShortcuts::Help().c_str(), kWindowKeys);
      return 0;
    } else if (arg == "--version") {
      std::printf("bombo %s\n", BOMBO_VERSION);
      return 0;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--save") {
      options.save = true;
    } else if (arg == "--windowed") {
      options.fullscreen = false;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--width" || arg == "--height" || arg == "--frames") {
      const char* text = value();
      char* end = nullptr;
      const long long number = text ? std::strtoll(text, &end, 10) : 0;
      const bool valid = text && *end == '\0' &&
                         (arg == "--frames" ? number >= 1 : number >= 160 && number <= 16384);
      if (!valid) {
        std::fprintf(stderr, "bombo: %s needs a number in its range (see --help)\n",
                     argv[i - (text ? 1 : 0)]);
        return 2;
      }
      if (arg == "--width") options.width = static_cast<int>(number);
      if (arg == "--height") options.height = static_cast<int>(number);
      if (arg == "--frames") options.frames = static_cast<unsigned long long>(number);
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
      options.seedGiven = true;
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

namespace {

void PrintNumbers(const char* title, const std::vector<int>& numbers, bool count) {
  std::printf("%s", title);
  if (count) std::printf(" (%zu)", numbers.size());
  std::printf(":");
  for (int n : numbers) std::printf(" %d", n);
  std::printf("\n");
}

}  // namespace

// Plays one match as a player would, from the title scene's Play to the prize, and prints it.
// Returns whether the match reached its end.
bool PlayHeadlessMatch(bombo::Log& log, bombo::Prefs& prefs, std::uint64_t seed, bool save) {
  // The same sounds and settings as the window; the output stays silent.
  bombo::Game game(log, prefs, seed, nullptr, bombo::AssetsDirectory(bombo::ExecutableDirectory()));
  bombo::AddScenes(game);
  bombo::HeadlessDriver driver(game);
  bombo::PlayerMatch::Options options;
  options.ticket.kind = bombo::PlayerMatch::Ticket::Kind::Random;
  options.ticket.random = 15;
  options.save = save;
  const auto result = bombo::PlayerMatch(game, driver).Play(options);
  if (result.freeMode) std::printf("Free mode: not enough points for a ticket\n");
  PrintNumbers("Ticket", result.ticket, true);
  PrintNumbers("Draw", result.draw, false);
  PrintNumbers("Matches", result.matches, true);
  for (const auto& line : result.statistics) std::printf("%s\n", line.c_str());
  if (result.freeMode)
    std::printf("Prize: none in the free mode (game over)\n");
  else
    std::printf("Prize: %s for %zu matches (ticket %s)\n", result.prizeText.c_str(),
                result.matches.size(), bombo::FormatoF1(result.price).c_str());
  std::printf("Points: %s -> %s\n", bombo::FormatoF1(result.balanceBefore).c_str(),
              bombo::FormatoF1(result.balanceAfter).c_str());
  if (save) std::printf("Saved ticket: %s\n", result.saved ? "yes" : "no");
  if (!result.finished) std::printf("Unfinished: the match did not reach its end\n");
  return result.finished;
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
  if (!options.headless) {
    bombo::WindowedOptions windowed;
    windowed.width = options.width;
    windowed.height = options.height;
    windowed.fullscreen = options.fullscreen;
    windowed.frames = options.frames;
    // Every game in a window draws differently unless a seed is asked for.
    windowed.seed = options.seedGiven ? options.seed : std::random_device{}();
    const int code = bombo::PlayWindowed(log, *prefs, windowed);
    prefs->Commit();
    return code;
  }
  const bool played = PlayHeadlessMatch(log, *prefs, options.seed, options.save);
  prefs->Commit();
  std::printf("Store: %s%s\n", (dataDir / "prefs.sqlite3").c_str(),
              prefs->Persistent() ? "" : " (unusable: playing in memory)");
  PrintEntries(*prefs);
  return played ? 0 : 1;
}
