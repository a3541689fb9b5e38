#include "app/Simulation.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "app/FairnessPlot.h"
#include "core/ChiSquare.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "match/Keys.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "scenes/AutoMatch.h"
#include "scenes/JuegoScene.h"
#include "scenes/MixingMeter.h"
#include "scenes/Scenes.h"

namespace bombo {

std::vector<int> SimulateDraw(std::uint64_t seed, std::optional<int> speed,
                              std::optional<int> turns, MixingMeter* mixing) {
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
    if (SceneObject* button = game.CurrentScene()->Find("Canvas/BtnSpeed"))
      for (int press = 0; press < 5 && prefs.GetInt(keys::SpeedJuego) != *speed; ++press)
        button->Ui()->Press();
  HeadlessDriver driver(game);
  auto result = AutoMatch(game, driver).Play();
  if (mixing) mixing->Add(result.mixing);
  if (!result.finished) return {};
  return result.draw;
}

namespace {

constexpr int kNumbers = 25;
constexpr int kDrawn = 15;

struct Tally {
  std::array<long, kNumbers + 1> drawn{};
  std::array<long, kNumbers + 1> first{};
  long draws = 0;
  long failed = 0;
  MixingMeter mixing;
};

struct PValues {
  double drawn = 1.0;
  double first = 1.0;
};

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
  std::printf("mixing: mean speed %.2f m/s\n", tally.mixing.MeanSpeed());
  std::printf("mixing: above axis %.1f %%\n", tally.mixing.AboveAxisPercent());
  return {ChiSquarePValue(x2, kNumbers - 1), ChiSquarePValue(x2First, kNumbers - 1)};
}

bool WriteCsv(const std::filesystem::path& file, const Tally& tally) {
  std::ofstream out(file);
  out << "number,drawn,first,expected_drawn,expected_first\n";
  const double draws = static_cast<double>(tally.draws);
  for (int n = 1; n <= kNumbers; ++n)
    out << n << ',' << tally.drawn[n] << ',' << tally.first[n] << ',' << draws * kDrawn / kNumbers
        << ',' << draws / kNumbers << '\n';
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
  if (options.speed) data.settings += ", speed " + std::to_string(*options.speed);
  if (options.turns) data.settings += ", turns " + std::to_string(*options.turns);
  std::string error;
  if (FairnessPlot::Write(file, data, error)) return true;
  std::fprintf(stderr, "bombo: cannot draw %s: %s\n", file.c_str(), error.c_str());
  return false;
}

}  // namespace

int RunSimulation(const SimulationOptions& options) {
  // Compared as long: a count of draws past 2^32 must not wrap to a handful of threads.
  const auto workers = static_cast<unsigned>(
      std::max<long>(1, std::min<long>(std::thread::hardware_concurrency(), options.draws)));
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
      auto draw = SimulateDraw(seed, options.speed, options.turns, &mixing);
      std::lock_guard lock(mutex);
      tally.mixing.Add(mixing);
      if (draw.size() != kDrawn) {
        ++tally.failed;
      } else {
        ++tally.draws;
        for (int n : draw) ++tally.drawn[n];
        ++tally.first[draw.front()];
      }
      if (options.list) listed.emplace_back(seed, std::move(draw));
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
