// The window's costs on this machine's software renderer (run it on a virtual display:
// tools/window-bench.sh): the time of a frame at 1280x720 with all 25 balls tumbling in the
// drum, vsync off, as its median and 99th percentile and as a ratio to the bare reference scene
// drawn in the same run (ReferenceScene); and the time from starting the game's process to its
// first frame drawn. BOMBO_GLES=1 measures on OpenGL ES 3.0, as the game would draw then;
// BOMBO_BENCH_SIZE=1080x2340 another window's size. The draw is measured again with each of the
// frame's layers left out in turn (BM_FrameDuringTheDrawWithout/...), what each costs being the
// difference.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ReferenceScene.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/TextTextures.h"
#include "platform/sdl/Window.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"
#include "ticket/Boleto.h"

extern char** environ;

namespace bombo {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The value below which `share` of the samples lie.
double Percentile(std::vector<double> samples, double share) {
  if (samples.empty()) return 0.0;
  std::sort(samples.begin(), samples.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(at, samples.size() - 1)];
}

double PeakMebibytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

bool Shown(Scene& scene, const char* path) {
  SceneObject* object = scene.Find(path);
  return object && object->ActiveInHierarchy() && object->Ui() && object->Ui()->Interactable();
}

// Starts the game on the title scene and waits for its log line of the first frame drawn.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("bombo-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  std::vector<double> times;
  double childPeak = 0.0;
  for (auto _ : state) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    std::string exe = BOMBO_BENCH_GAME, dir = data.string();
    std::vector<char*> argv{exe.data(),
                            const_cast<char*>("--frames"),
                            const_cast<char*>("2"),
                            const_cast<char*>("--verbose"),
                            const_cast<char*>("--data-dir"),
                            dir.data(),
                            nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    if (spawned != 0) {
      close(pipe[0]);
      state.SkipWithError("cannot start the game");
      break;
    }
    std::string seen;
    char buffer[4096];
    double firstFrame = -1.0;
    for (ssize_t n; (n = read(pipe[0], buffer, sizeof buffer)) > 0;) {
      seen.append(buffer, static_cast<std::size_t>(n));
      if (firstFrame < 0.0 && seen.find("Window: first frame drawn") != std::string::npos)
        firstFrame = Milliseconds(Clock::now() - start);
    }
    close(pipe[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    childPeak = std::max(childPeak, static_cast<double>(usage.ru_maxrss) / 1024.0);
    if (firstFrame < 0.0) {
      state.SkipWithError(("the game drew no frame: " + seen).c_str());
      break;
    }
    times.push_back(firstFrame);
    state.SetIterationTime(firstFrame / 1000.0);
  }
  std::filesystem::remove_all(data);
  state.counters["first_frame_median_ms"] = Percentile(times, 0.5);
  state.counters["first_frame_max_ms"] = Percentile(times, 1.0);
  state.counters["game_peak_MiB"] = childPeak;
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// The window, its renderer and the reference scene, opened once for every frame benchmark of
// the run: a second window after the first has closed draws nothing under Xvfb's GLX.
struct Display {
  static Window::Settings Settings() {
    Window::Settings settings;
    settings.width = 1280;
    settings.height = 720;
    if (const char* size = std::getenv("BOMBO_BENCH_SIZE"))
      std::sscanf(size, "%dx%d", &settings.width, &settings.height);
    settings.vsync = false;
    settings.gles = Window::GlesFromEnvironment();
    return settings;
  }
  static Display& Get() {
    static Display display;
    return display;
  }
  SdlSession session;
  Window window{Settings()};
  Renderer renderer{BOMBO_BENCH_ASSETS_DIR};
  ReferenceScene reference;
};

// Where the match stands while the frames are measured.
enum class Moment {
  kMarking,  // the ticket open over the drum, the balls tumbling
  kDrawing,  // the ticket parked at the side, the automatic draw taking the balls out
};

// A frame of the game (the game's frame and its drawing) against a frame of the bare reference
// scene, drawn alternately in the same window so that both see the same machine and the same
// load; the ratio is the figure that holds from machine to machine.
void MeasureFrames(benchmark::State& state, Moment moment, unsigned skipped = 0) {
  Display& display = Display::Get();
  Window& window = display.window;
  Renderer& renderer = display.renderer;
  renderer.SkipLayers(skipped);
  ReferenceScene& reference = display.reference;
  Log log;
  Prefs prefs(log);
  Game game(log, prefs, 3, nullptr, BOMBO_BENCH_ASSETS_DIR);
  game.SetScreen(glm::vec2(window.DrawableSize()));
  AddScenes(game);
  game.LoadScene(kJuego);
  HeadlessDriver driver(game);
  // Play: the lids open, the balls fall into the drum and the paddles stir them.
  driver.RunUntil([&] { return Shown(*game.CurrentScene(), "Canvas/BtnPlay"); }, 30.0);
  game.CurrentScene()->Find("Canvas/BtnPlay")->Ui()->Press();
  driver.RunUntil([&] { return Shown(*game.CurrentScene(), "Canvas/BtnManual"); }, 60.0);
  driver.RunFor(2.0);
  Scene& scene = *game.CurrentScene();
  if (scene.FindAllWithTag("bola").size() != 25)
    state.SkipWithError("the 25 balls are not in the drum");
  if (moment == Moment::kDrawing) {
    // A free ticket of fifteen, sent to its place, then the automatic draw.
    scene.Find("Canvas/Boleto")->GetComponent<Boleto>()->modo = true;
    for (int n = 1; n <= 15; ++n)
      if (UiElement* cell = FindButton(scene, std::to_string(n))) cell->Press();
    scene.Find("Canvas/Boleto/BtnJugar")->Ui()->Press();
    driver.RunFor(1.5);
    if (!scene.Find("Canvas/BtnAuto")->Ui()->Press()) state.SkipWithError("no automatic draw");
  }

  const glm::ivec2 size = window.DrawableSize();
  std::vector<double> frames, draws, references;
  float seconds = 0.0f;
  auto drawReference = [&] {
    const auto start = Clock::now();
    reference.Draw(size, seconds += 1.0f / 60.0f);
    window.Swap();
    return Milliseconds(Clock::now() - start);
  };
  // Warm-up: the first frames make the text and label textures.
  for (int i = 0; i < 30; ++i) {
    game.Frame(HeadlessDriver::kFrameSeconds);
    renderer.Draw(game.CurrentScene(), size, game.Clock().StepFraction());
    window.Swap();
    drawReference();
  }
  for (auto _ : state) {
    const auto start = Clock::now();
    game.Frame(HeadlessDriver::kFrameSeconds);
    const auto simulated = Clock::now();
    renderer.Draw(game.CurrentScene(), size, game.Clock().StepFraction());
    window.Swap();
    const auto end = Clock::now();
    frames.push_back(Milliseconds(end - start));
    draws.push_back(Milliseconds(end - simulated));
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    references.push_back(drawReference());
  }
  const SceneRenderer::Stats& drawn = renderer.Scene3D().LastStats();
  state.counters["gles"] = window.Gles() ? 1 : 0;
  state.counters["triangles"] = static_cast<double>(drawn.triangles);
  state.counters["reference_triangles"] = static_cast<double>(reference.Triangles());
  state.counters["text_resets"] = static_cast<double>(renderer.Texts().Resets());
  state.counters["texts_drawn"] = static_cast<double>(renderer.Texts().Drawn());
  state.counters["frame_median_ms"] = Percentile(frames, 0.5);
  state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
  state.counters["draw_median_ms"] = Percentile(draws, 0.5);
  state.counters["draw_p99_ms"] = Percentile(draws, 0.99);
  state.counters["reference_median_ms"] = Percentile(references, 0.5);
  state.counters["reference_p99_ms"] = Percentile(references, 0.99);
  state.counters["ratio_median"] = Percentile(frames, 0.5) / Percentile(references, 0.5);
  state.counters["ratio_p99"] = Percentile(frames, 0.99) / Percentile(references, 0.99);
  state.counters["peak_MiB"] = PeakMebibytes();
  renderer.SkipLayers(0);
}
void BM_FrameWhileMarkingTheTicket(benchmark::State& state) {
  MeasureFrames(state, Moment::kMarking);
}
BENCHMARK(BM_FrameWhileMarkingTheTicket)
    ->UseManualTime()
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);

void BM_FrameDuringTheDraw(benchmark::State& state) {
  MeasureFrames(state, Moment::kDrawing);
}
BENCHMARK(BM_FrameDuringTheDraw)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMillisecond);

// The draw with one layer of the frame left out: the glass, the shadows, the labels standing in
// the view, the glows, the interface.
void BM_FrameDuringTheDrawWithout(benchmark::State& state) {
  MeasureFrames(state, Moment::kDrawing, static_cast<unsigned>(state.range(0)));
}
BENCHMARK(BM_FrameDuringTheDrawWithout)
    ->ArgName("layer")
    ->Arg(SceneRenderer::kSeeThrough)
    ->Arg(SceneRenderer::kShadows)
    ->Arg(SceneRenderer::kLabels)
    ->Arg(SceneRenderer::kGlows)
    ->Arg(Renderer::kInterface)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bombo
