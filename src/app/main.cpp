#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/CommandLine.h"
#include "app/HistoryReport.h"
#include "app/Simulation.h"
#include "app/WindowedGame.h"
#include "core/DrawCode.h"
#include "core/DrawHistory.h"
#include "core/Keys.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/SqliteStorage.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/system/DataPaths.h"
#include "play/DrawReplay.h"
#include "play/PlayerMatch.h"
#include "results/Historial.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"
#include "ticket/Formato.h"

namespace {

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

// The exit status when the match's outcome (or the window's last frames) could not be stored.
constexpr int kNotSaved = 3;
// How long the last commit before exit may wait for a lock another program holds: the game loop
// is over, so a short wait costs nothing and may save the run.
constexpr std::chrono::milliseconds kExitPatience{2000};

// Every game draws differently, in a window or headless, unless a seed is asked for.
std::uint64_t SeedOf(const bombo::CommandLine& options) {
  return options.seed ? *options.seed : std::random_device{}();
}

// Plays one match as a player would, from the title scene's Play to the prize.
// `code` is the draw's code, which plays it again (empty when it has none).
bombo::PlayerMatch::Result PlayHeadlessMatch(bombo::Log& log, bombo::Prefs& prefs,
                                             bombo::DrawHistory* history, std::uint64_t seed,
                                             bool save, std::string& code) {
  // The same sounds and settings as the window; the output stays silent.
  bombo::Game game(log, prefs, seed, nullptr, bombo::AssetsDirectory(bombo::ExecutableDirectory()));
  game.KeepHistory(history);
  bombo::AddScenes(game);
  bombo::HeadlessDriver driver(game);
  bombo::PlayerMatch::Options options;
  options.ticket.kind = bombo::PlayerMatch::Ticket::Kind::Random;
  options.ticket.random = 15;
  options.save = save;
  auto result = bombo::PlayerMatch(game, driver).Play(options);
  code = bombo::DrawCode::Of(bombo::Historial::Deciding(game)).value_or("");
  return result;
}

// Prints the match; `problem` is why nothing of it was stored, if so.
void PrintMatch(const bombo::PlayerMatch::Result& result, const std::string& code, bool save,
                bombo::SaveProblem problem) {
  if (result.freeMode) std::printf("Free mode: not enough points for a ticket\n");
  PrintNumbers("Ticket", result.ticket, true);
  PrintNumbers("Draw", result.draw, false);
  // The code names this match's draw (--watch-draw plays it again); its seed alone names the
  // seed's automatic draw, which is another.
  if (!code.empty()) std::printf("Draw code: %s\n", code.c_str());
  std::printf("Draw seed: %llu\n", static_cast<unsigned long long>(result.seed));
  PrintNumbers("Matches", result.matches, true);
  for (const auto& line : result.statistics) std::printf("%s\n", line.c_str());
  if (result.freeMode)
    std::printf("Prize: none in the free mode (game over)\n");
  else
    std::printf("Prize: %s for %zu matches (ticket %s)\n", result.prizeText.c_str(),
                result.matches.size(), bombo::FormatoF1(result.price).c_str());
  std::printf("Points: %s -> %s\n", bombo::FormatoF1(result.balanceBefore).c_str(),
              bombo::FormatoF1(result.balanceAfter).c_str());
  if (save && result.saved && problem != bombo::SaveProblem::None)
    std::printf("Saved ticket: no (not stored: %s)\n", bombo::SaveProblemText(problem).data());
  else if (save)
    std::printf("Saved ticket: %s\n", result.saved ? "yes" : "no");
  if (!result.finished) std::printf("Unfinished: the match did not reach its end\n");
}

// What of this run the store holds and what it does not, once a commit has failed: "stored: the
// balance of 995.0; not stored: the saved ticket and 40 other changes".
std::string WhatIsStored(const bombo::Prefs& prefs) {
  namespace keys = bombo::keys;
  const std::string balance = "the balance of " + bombo::FormatoF1(prefs.GetFloat(keys::Puntos));
  std::vector<std::string> lost;
  std::size_t others = prefs.PendingCount();
  if (prefs.Pending(keys::Puntos.name)) {
    lost.push_back(balance);
    --others;
  }
  if (prefs.Pending(keys::GuardarBoleto.name)) {
    lost.push_back("the saved ticket");
    --others;
  }
  if (const std::size_t draws = prefs.PendingDraws())
    lost.push_back(draws == 1 ? "this run's draw" : std::to_string(draws) + " draws");
  if (others) lost.push_back(std::to_string(others) + " other changes");
  if (!prefs.Persistent()) return "nothing of this run is stored";
  std::string text = prefs.Pending(keys::Puntos.name) ? "the save keeps its earlier balance"
                                                      : "stored: " + balance;
  if (lost.empty()) return text;
  text += "; not stored: ";
  for (std::size_t i = 0; i < lost.size(); ++i)
    text += (i == 0 ? "" : i + 1 == lost.size() ? " and " : ", ") + lost[i];
  return text;
}

// The last commit before exit; says on stderr, with its cause, what of the run is lost.
bool CommitBeforeExit(bombo::Prefs& prefs) {
  prefs.Commit(kExitPatience);
  const auto problem = prefs.Problem();
  if (problem == bombo::SaveProblem::None) return true;
  const std::string cause = prefs.ProblemCause().empty() ? "" : ": " + prefs.ProblemCause();
  std::fprintf(stderr, "bombo: progress is not being saved (%s%s); %s\n",
               bombo::SaveProblemText(problem).data(), cause.c_str(), WhatIsStored(prefs).c_str());
  return false;
}

// The file name of one combination's picture or table in a sweep: "fairness-speed2-turns0.svg".
std::filesystem::path ForCombination(const std::optional<std::filesystem::path>& file,
                                     const std::string& combination, bool sweep) {
  if (!file) return {};
  if (!sweep) return *file;
  auto named = *file;
  named.replace_filename(file->stem().string() + "-" + combination + file->extension().string());
  return named;
}

// The simulation, or with --speed all / --turns all one per combination, each with its table
// and its p-values (and its own picture and table file).
int Simulate(const bombo::CommandLine& options) {
  std::vector<std::optional<int>> speeds{options.speed}, turns{options.turns};
  if (options.everySpeed) speeds = {0, 1, 2, 3, 4};
  if (options.everyTurns) turns = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const bool sweep = options.everySpeed || options.everyTurns;
  int code = 0;
  bool first = true;
  for (const auto& speed : speeds)
    for (const auto& turn : turns) {
      const std::string combination =
          "speed" + std::to_string(speed.value_or(2)) + "-turns" + std::to_string(turn.value_or(0));
      if (sweep)
        std::printf("%s== speed %d, turns %d\n", first ? "" : "\n", speed.value_or(2),
                    turn.value_or(0));
      first = false;
      bombo::SimulationOptions simulation;
      simulation.draws = options.simulate;
      simulation.seed = options.seed.value_or(1);
      simulation.speed = speed;
      simulation.turns = turn;
      simulation.list = options.list;
      simulation.restarts = options.restarts;
      simulation.progress = isatty(STDERR_FILENO);
      simulation.csv = ForCombination(options.csv, combination, sweep);
      simulation.plot = ForCombination(options.plot, combination, sweep);
      code = std::max(code, bombo::RunSimulation(simulation));
      std::fflush(stdout);
    }
  return code;
}

bombo::WindowedOptions WindowOf(const bombo::CommandLine& options) {
  bombo::WindowedOptions windowed;
  windowed.width = options.width;
  windowed.height = options.height;
  windowed.fullscreen = options.fullscreen;
  windowed.gles = options.gles;
  windowed.frames = options.frames;
  windowed.fps = options.fps;
  windowed.fastForward = options.fastForward;
  return windowed;
}

// A player's draw, named by its code, played again in a window exactly, on a store of its own in
// memory: it counts for nothing and writes nothing. A draw other physics drew is refused, saying
// so, rather than played as another draw.
int WatchCodedDraw(bombo::Log& log, const bombo::CommandLine& options) {
  std::string why;
  const auto read = bombo::DrawCode::Parse(options.watchDraw, why);
  if (!read) {
    std::fprintf(stderr, "bombo: %s\n", why.c_str());
    return 2;
  }
  if (const auto refusal = bombo::DrawReplay::WhyNot(read->draw)) {
    std::fprintf(stderr, "bombo: the draw %s cannot be watched again here: %s\n",
                 options.watchDraw.c_str(), refusal->c_str());
    return 1;
  }
  bombo::Prefs prefs(log);
  auto windowed = WindowOf(options);
  windowed.replay = read->draw;
  windowed.exitAfterWatch = options.exitAfter;
  return bombo::PlayWindowed(log, prefs, windowed);
}

// Prints every draw the store can still give, reading only: nothing is created, moved or
// repaired. Fails only when there was a store and nothing of it could be read.
int PrintHistory(const std::filesystem::path& dataDir) {
  std::string problem;
  const auto readable = bombo::DrawHistory::ReadFile(dataDir, problem);
  std::fputs(bombo::HistoryReport::Table(readable.draws).c_str(), stdout);
  if (problem.empty()) return 0;
  std::fprintf(stderr, "bombo: %s\n", problem.c_str());
  return readable.draws.empty() ? 1 : 0;
}

// Whether a window could be seen: SDL would otherwise draw into an invisible window of its own.
// A video driver asked for by name is taken at its word.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

constexpr const char* kNoDisplay =
    "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";

int Run(bombo::CommandLine options) {
  if (options.mode == bombo::CommandLine::kSimulate) return Simulate(options);
  if (options.mode == bombo::CommandLine::kWatch && !HasDisplay()) {
    std::fprintf(stderr, "bombo: %s; --watch needs a window\n", kNoDisplay);
    return bombo::kNoWindow;
  }
  if (options.mode == bombo::CommandLine::kWindow && !HasDisplay()) {
    std::fprintf(stderr, "bombo: %s: playing one match without a window, as --headless does\n",
                 kNoDisplay);
    options.mode = bombo::CommandLine::kHeadless;
  }
  if (options.mode == bombo::CommandLine::kHistory)
    return PrintHistory(bombo::DataDirectory(options.dataDir));

  bombo::Log log;
  const auto logFile = bombo::LogFile();
  if (!log.ToFile(logFile))
    std::fprintf(stderr, "bombo: cannot write the log %s; going on without it\n",
                 logFile.empty() ? "(no home folder)" : logFile.c_str());
  log.ToStderr(options.verbose);

  if (options.mode == bombo::CommandLine::kWatch) {
    // Nothing of a watched draw is stored: it plays on a store of its own, in memory.
    bombo::Prefs prefs(log);
    if (options.speed) prefs.SetInt(bombo::keys::SpeedJuego, *options.speed);
    if (options.turns) prefs.SetInt(bombo::keys::Vueltas, *options.turns);
    auto windowed = WindowOf(options);
    windowed.watch = options.watch;
    windowed.exitAfterWatch = options.exitAfter;
    return bombo::PlayWindowed(log, prefs, windowed);
  }

  if (options.mode == bombo::CommandLine::kWatchDraw) return WatchCodedDraw(log, options);

  std::string where;
  const auto dataDir = bombo::DataDirectory(options.dataDir, &where);
  if (!where.empty()) std::fprintf(stderr, "bombo: %s\n", where.c_str());
  auto prefs = bombo::Prefs::Open(dataDir, log);
  if (prefs->Salvage().Happened())
    std::fprintf(stderr, "bombo: %s\n", prefs->Salvage().Said().c_str());
  // The draws are kept beside the settings, in the same file, when the game can write it.
  auto history = prefs->Persistent() ? bombo::DrawHistory::Open(dataDir, log) : nullptr;
  if (options.mode == bombo::CommandLine::kWindow) {
    auto windowed = WindowOf(options);
    windowed.history = history.get();
    windowed.seed = SeedOf(options);
    const int code = bombo::PlayWindowed(log, *prefs, windowed);
    const bool saved = CommitBeforeExit(*prefs);
    return code == 0 && !saved ? kNotSaved : code;
  }
  const std::uint64_t seed = SeedOf(options);
  if (!options.seed)
    std::printf("Seed: %llu, drawn afresh (--seed asks for one)\n",
                static_cast<unsigned long long>(seed));
  std::string code;
  const auto result = PlayHeadlessMatch(log, *prefs, history.get(), seed, options.save, code);
  const bool saved = CommitBeforeExit(*prefs);
  PrintMatch(result, code, options.save, prefs->Problem());
  const std::string note =
      saved ? "" : " (not saved: " + std::string(bombo::SaveProblemText(prefs->Problem())) + ")";
  std::printf("Store: %s%s\n", (dataDir / bombo::SqliteStorage::kFileName).c_str(), note.c_str());
  PrintEntries(*prefs);
  if (!saved) return kNotSaved;
  return result.finished ? 0 : 1;
}

int main(int argc, char** argv) {
  const auto options = bombo::CommandLine::Parse(argc, argv);
  std::fputs(options.output.c_str(), stdout);
  std::fputs(options.error.c_str(), stderr);
  if (options.exitCode) return *options.exitCode;
  // A save file that outgrows the system's limit on a file's size (ulimit -f) makes its write
  // fail, which the store says, instead of killing the game without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  // Start-up meets the file system, the display and the sound device: whatever fails there says
  // what it was, and the game never ends on an uncaught exception.
  try {
    return Run(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bombo: %s\n", error.what());
    return 1;
  }
}
