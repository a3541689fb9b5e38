#include "app/Simulation.h"

#include <sched.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/FairnessPlot.h"
#include "core/ChiSquare.h"
#include "core/Keys.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "drum/SacaBola.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "play/AutoMatch.h"
#include "play/Controls.h"
#include "play/MixingMeter.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"

namespace bombo {

namespace {

// An automatic match left by a restart once `balls` balls are taken (at 0, as soon as the
// restart can be pressed), through to the next match's Play showing.
bool PlayAndRestart(Game& game, HeadlessDriver& driver, int balls) {
  Scene& scene = *game.CurrentScene();
  const SceneObject* extractor = scene.Find("SacaBola");
  const SacaBola* saca = extractor ? extractor->GetComponent<SacaBola>() : nullptr;
  if (!saca) return false;
  const auto restartable = [&] { return Controls::TakesPresses(scene.Find(Controls::kRestart)); };
  {
    // Played on until then: the restart control shows only once the match's buttons do.
    AutoMatch match(game);
    if (!driver.RunUntil([&] { return saca->CuentaBolas >= balls && restartable(); }, 600.0))
      return false;
  }
  game.GetPrefs().SetInt(keys::Publicidad, 2);  // the advert was shown
  return Controls::PressIfTaken(scene, Controls::kRestart) &&
         driver.RunUntil(
             [&] {
               const SceneObject* play = scene.Find(Controls::kPlay.path);
               return play && play->ActiveInHierarchy();
             },
             60.0);
}

}  // namespace

std::vector<int> SimulateDraw(std::uint64_t seed, std::optional<int> speed,
                              std::optional<int> turns, MixingMeter* mixing, int restarts,
                              std::uint64_t* number) {
  Log log;
  Prefs prefs(log);
  if (speed) prefs.SetInt(keys::SpeedJuego, *speed);
  if (turns) prefs.SetInt(keys::Vueltas, *turns);
  Game game(log, prefs, seed);
  AddScenes(game);
  game.LoadScene(kJuego);
  // The scene's start reads a stored level 0 as no level and plays level 2: level 0 is set as a
  // player sets it, with the speed button.
  if (speed)
    if (SceneObject* button = game.CurrentScene()->Find(Controls::kSpeed.path))
      for (int press = 0;
           press < keys::kSpeedRange.Count() && prefs.GetInt(keys::SpeedJuego) != *speed; ++press)
        Controls::PressIfTaken(button);
  HeadlessDriver driver(game);
  for (int r = 0; r < restarts; ++r)
    if (!PlayAndRestart(game, driver,
                        static_cast<int>((seed + static_cast<std::uint64_t>(r)) % 16)))
      return {};
  auto result = AutoMatch(game, driver).Play();
  if (number) *number = result.seed;
  if (mixing) mixing->Add(result.mixing);
  if (!result.finished) return {};
  return result.draw;
}

namespace {

constexpr int kNumbers = 25;
constexpr int kDrawn = 15;
constexpr int kFirstFive = 5;

// The three levels of the loading tubes, in the order the balls stand in them: 1 to 10 on the
// bottoms, 11 to 20 above, 21 to 25 on top; a fair draw takes from them 40, 40 and 20 %.
constexpr std::array<const char*, 3> kLevels{"bottom", "middle", "top"};
constexpr std::array<double, 3> kLevelShare{0.4, 0.4, 0.2};
int LevelOf(int number) {
  return number <= 10 ? 0 : number <= 20 ? 1 : 2;
}

struct Tally {
  std::array<long, kNumbers + 1> drawn{};
  std::array<long, kNumbers + 1> first{};
  std::array<long, kNumbers + 1> firstFive{};
  long draws = 0;
  long failed = 0;
  MixingMeter mixing;
};

struct PValues {
  double drawn = 1.0;
  double first = 1.0;
  std::vector<std::string> levels;  // the loading-level lines, with their p-values
};

// How often the first `balls` of each draw came from each loading level, against a fair draw.
// Taken without replacement, the counts spread less than independent ones: the statistic is
// scaled by (n - 1) / (n - k), as for all balls, to follow chi-square with 2 degrees of freedom.
std::string LevelLine(const char* what, const std::array<long, kNumbers + 1>& counts, int balls,
                      long draws) {
  std::array<long, 3> byLevel{};
  for (int n = 1; n <= kNumbers; ++n) byLevel[static_cast<std::size_t>(LevelOf(n))] += counts[n];
  const double total = static_cast<double>(draws) * balls;
  std::array<double, 3> expected{};
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = total * kLevelShare[i];
  const double x2 = ChiSquareStatistic(byLevel, expected) * (kNumbers - 1.0) / (kNumbers - balls);
  char line[200];
  std::snprintf(line, sizeof line,
                "%s by loading level: %s %.2f %%, %s %.2f %%, %s %.2f %% (fair 40 / 40 / 20), "
                "chi-square %.3f, 2 degrees of freedom, p = %.4f",
                what, kLevels[0], 100.0 * static_cast<double>(byLevel[0]) / std::max(total, 1.0),
                kLevels[1], 100.0 * static_cast<double>(byLevel[1]) / std::max(total, 1.0),
                kLevels[2], 100.0 * static_cast<double>(byLevel[2]) / std::max(total, 1.0), x2,
                ChiSquarePValue(x2, 2));
  return line;
}

void PrintMixing(const MixingMeter& mixing) {
  std::printf("mixing: mean speed %.2f m/s\n", mixing.MeanSpeed());
  std::printf("mixing: above axis %.1f %%\n", mixing.AboveAxisPercent());
  if (const auto after = mixing.OrderForgottenAfter())
    std::printf("mixing: loading order forgotten after %.2f s\n", *after);
  else
    std::printf("mixing: loading order not forgotten within %.0f s\n", MixingMeter::kOrderHorizon);
  if (mixing.FirstOpenings())
    std::printf("mixing: first opening after %.2f s of stirring on average, %.2f s at least\n",
                mixing.MeanFirstOpening(), mixing.LeastFirstOpening());
}

PValues PrintTable(const Tally& tally) {
  std::printf("number  drawn  first\n");
  for (int n = 1; n <= kNumbers; ++n)
    std::printf("%6d %6ld %6ld\n", n, tally.drawn[n], tally.first[n]);
  const double draws = static_cast<double>(tally.draws);
  std::vector<long> drawn(tally.drawn.begin() + 1, tally.drawn.end());
  std::vector<long> first(tally.first.begin() + 1, tally.first.end());
  // Drawing without replacement makes the counts less spread than independent ones: scale by
  // (n - 1) / (n - k) so the statistic follows chi-square with n - 1 degrees of freedom.
  const double x2 =
      ChiSquareStatistic(drawn, draws * kDrawn / kNumbers) * (kNumbers - 1.0) / (kNumbers - kDrawn);
  const double x2First = ChiSquareStatistic(first, draws / kNumbers);
  std::printf("draws %ld, unfinished %ld\n", tally.draws, tally.failed);
  std::printf("all balls:  chi-square %.3f, 24 degrees of freedom, p = %.4f\n", x2,
              ChiSquarePValue(x2, kNumbers - 1));
  std::printf("first ball: chi-square %.3f, 24 degrees of freedom, p = %.4f\n", x2First,
              ChiSquarePValue(x2First, kNumbers - 1));
  PValues p{ChiSquarePValue(x2, kNumbers - 1), ChiSquarePValue(x2First, kNumbers - 1), {}};
  p.levels = {LevelLine("first ball", tally.first, 1, tally.draws),
              LevelLine("first five", tally.firstFive, kFirstFive, tally.draws)};
  for (const auto& line : p.levels) std::printf("%s\n", line.c_str());
  PrintMixing(tally.mixing);
  return p;
}

bool WriteCsv(const std::filesystem::path& file, const Tally& tally) {
  std::ofstream out(file);
  // The loading level and the first-five counts come after the columns readers already know.
  out << "number,drawn,first,expected_drawn,expected_first,level,first_five,expected_first_five\n";
  const double draws = static_cast<double>(tally.draws);
  for (int n = 1; n <= kNumbers; ++n)
    out << n << ',' << tally.drawn[n] << ',' << tally.first[n] << ',' << draws * kDrawn / kNumbers
        << ',' << draws / kNumbers << ',' << kLevels[static_cast<std::size_t>(LevelOf(n))] << ','
        << tally.firstFive[n] << ',' << draws * kFirstFive / kNumbers << '\n';
  out.close();
  return static_cast<bool>(out);
}

bool WritePlot(const std::filesystem::path& file, const Tally& tally, PValues p,
               const SimulationOptions& options) {
  FairnessPlot::Data data;
  data.draws = tally.draws;
  data.drawnPerDraw = kDrawn;
  data.drawn.assign(tally.drawn.begin() + 1, tally.drawn.end());
  data.first.assign(tally.first.begin() + 1, tally.first.end());
  data.pDrawn = p.drawn;
  data.pFirst = p.first;
  data.notes = p.levels;
  if (options.speed) data.settings += ", speed " + std::to_string(*options.speed);
  if (options.turns) data.settings += ", turns " + std::to_string(*options.turns);
  if (options.restarts)
    data.settings += ", after " + std::to_string(options.restarts) + " restarts";
  std::string error;
  if (FairnessPlot::Write(file, data, error)) return true;
  std::fprintf(stderr, "bombo: cannot draw %s: %s\n", file.c_str(), error.c_str());
  return false;
}

}  // namespace

unsigned UsableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

unsigned SimulationWorkers(long draws) {
  // Compared as long: a count of draws past 2^32 must not wrap to a handful of threads.
  return static_cast<unsigned>(std::max<long>(1, std::min<long>(UsableCpus(), draws)));
}

int RunSimulation(const SimulationOptions& options) {
  const unsigned workers = SimulationWorkers(options.draws);
  std::atomic<long> next{0};
  std::atomic<long> done{0};
  std::mutex mutex;
  Tally tally;
  std::vector<std::pair<std::uint64_t, std::vector<int>>> listed;
  const auto start = std::chrono::steady_clock::now();

  auto work = [&] {
    for (long i; (i = next.fetch_add(1)) < options.draws;) {
      const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(i);
      MixingMeter mixing;
      std::uint64_t number = seed;
      auto draw =
          SimulateDraw(seed, options.speed, options.turns, &mixing, options.restarts, &number);
      std::lock_guard lock(mutex);
      tally.mixing.Add(mixing);
      if (draw.size() != kDrawn) {
        ++tally.failed;
      } else {
        ++tally.draws;
        for (int n : draw) ++tally.drawn[n];
        ++tally.first[draw.front()];
        for (int i = 0; i < kFirstFive; ++i) ++tally.firstFive[draw[static_cast<std::size_t>(i)]];
      }
      if (options.list) listed.emplace_back(number, std::move(draw));
      ++done;
    }
  };
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < workers; ++i) threads.emplace_back(work);
  while (options.progress && done < options.draws) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long finished = done;
    const double rate = finished / std::max(seconds, 1e-3);
    std::fprintf(stderr, "\r%ld/%ld draws, %.1f draws/s, %.0f s left   ", finished, options.draws,
                 rate, rate > 0 ? (options.draws - finished) / rate : 0.0);
  }
  for (auto& thread : threads) thread.join();
  if (options.progress) std::fprintf(stderr, "\n");

  if (options.list) {
    std::sort(listed.begin(), listed.end());
    for (const auto& [seed, draw] : listed)
      std::printf("%s\n", AutoMatch::Listed(seed, draw).c_str());
  }
  const PValues p = PrintTable(tally);
  bool written = true;
  if (!options.csv.empty() && !WriteCsv(options.csv, tally)) {
    std::fprintf(stderr, "bombo: cannot write %s\n", options.csv.c_str());
    written = false;
  }
  if (!options.plot.empty()) written = WritePlot(options.plot, tally, p, options) && written;
  if (!written) return 1;
  return tally.failed == 0 ? 0 : 1;
}

}  // namespace bombo
