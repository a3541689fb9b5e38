// The headless game's costs: a frame with nothing happening, a frame of the game scene as a
// finished draw's prize is presented (fifteen matches, celebrated, beside ten, which are not), and
// a whole automatic match of the game scene from Play to the fifteenth ball, reported as game
// seconds simulated per CPU second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/anim/Animator.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "play/AutoMatch.h"
#include "results/BoletoFinal.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/Celebracion.h"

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

// The first two and a half seconds of a finished draw's prize presentation, frame by frame, from
// the moment the result is given: the draw has `range(0)` matches of fifteen marks, its fifteen
// balls in the rack. The scene clears the running match's keys as it starts, so the draw is
// stored once it has; a run that never reaches its result is reported as an error, not timed.
void BM_HeadlessFrameAsThePrizeIsShown(benchmark::State& state) {
  const int matches = static_cast<int>(state.range(0));
  Log log;
  Prefs prefs(log);
  Game game(log, prefs, 1);
  AddScenes(game);
  game.LoadScene(kJuego);
  HeadlessDriver driver(game);
  driver.RunFrames(1);
  for (int n = 1; n <= 15; ++n) prefs.SetInt("preApuesta" + std::to_string(n), 1);
  for (int n = 1; n <= 15; ++n)
    prefs.SetInt("PreGuardar" + std::to_string(n <= matches ? n : n - matches + 15), 1);
  prefs.SetInt("ApuestaNumeros", 15);
  Scene& scene = *game.CurrentScene();
  auto balls = scene.FindAllWithTag("bola");
  for (std::size_t i = 0; i < 15 && i < balls.size(); ++i) balls[i]->SetTag("bolaOff");
  SceneObject& canvas = *scene.Find("Canvas/BoletoFinal");
  scene.Invoke([&] { canvas.GetComponent<BoletoFinal>()->LeerApuesta(); });
  const ApuestasPuntos& puntos = *canvas.GetComponent<ApuestasPuntos>();
  const auto given = [&] {
    if (puntos.acierto >= 11) return puntos.anPremios && puntos.anPremios->GetInt("premios") == 1;
    return puntos.noGana && puntos.noGana->ActiveInHierarchy();
  };
  if (!driver.RunUntil(given, 60.0)) {
    state.SkipWithError("the draw's result was never given");
    return;
  }
  const Celebracion* fiesta = scene.Find("Canvas/Celebracion")->GetComponent<Celebracion>();
  int level = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.Frame(HeadlessDriver::kFrameSeconds);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    level = std::max(level, fiesta->NivelEnCurso());
  }
  // What was shown: the matches paid for (0: no prize) and how large the celebration was (0: none).
  state.counters["prize_matches"] = puntos.acierto;
  state.counters["celebration"] = level;
}
BENCHMARK(BM_HeadlessFrameAsThePrizeIsShown)
    ->ArgName("matches")
    ->Arg(10)
    ->Arg(15)
    ->UseManualTime()
    ->Iterations(150)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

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
