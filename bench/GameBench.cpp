// The headless game's costs: a frame with nothing happening, and a whole automatic match of the
// game scene from Play to the fifteenth ball, reported as game seconds simulated per CPU second.
#include <benchmark/benchmark.h>

#include <ctime>

#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "play/AutoMatch.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"

namespace bombo {
namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_HeadlessEmptyFrame(benchmark::State& state) {
  Log log;
  Prefs prefs(log);
  Game game(log, prefs, 1);
  game.AddScene("empty", [](Scene&) {});
  game.LoadScene("empty");
  for (auto _ : state) game.Frame(HeadlessDriver::kFrameSeconds);
}
BENCHMARK(BM_HeadlessEmptyFrame);

void BM_AutomaticMatch(benchmark::State& state) {
  double gameSeconds = 0.0, cpuSeconds = 0.0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    Log log;
    Prefs prefs(log);
    Game game(log, prefs, seed++);
    AddScenes(game);
    game.LoadScene(kJuego);
    HeadlessDriver driver(game);
    const double start = CpuSeconds();
    auto result = AutoMatch(game, driver).Play();
    cpuSeconds += CpuSeconds() - start;
    gameSeconds += result.gameSeconds;
    if (!result.finished) state.SkipWithError("the match did not finish");
  }
  state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
}
BENCHMARK(BM_AutomaticMatch)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace bombo
