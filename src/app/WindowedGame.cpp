#include "app/WindowedGame.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/Log.h"
#include "platform/audio/AudioBackend.h"
#include "platform/scene/Game.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlMixerAudioBackend.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WindowedDriver.h"
#include "platform/system/DataPaths.h"
#include "scenes/AutoMatch.h"
#include "scenes/DrawReplay.h"
#include "scenes/JuegoScene.h"
#include "scenes/KeyShortcuts.h"
#include "scenes/Scenes.h"
#include "scenes/TituloScene.h"

namespace bombo {

int PlayWindowed(Log& log, Prefs& prefs, const WindowedOptions& options) {
  const auto assets = AssetsDirectory(ExecutableDirectory());
  if (assets.empty()) {
    std::fputs("bombo: cannot find the game's assets folder (set BOMBO_ASSETS_DIR)\n", stderr);
    return 1;
  }
  try {
    SdlSession session;
    Window::Settings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    settings.gles = options.gles || Window::GlesFromEnvironment();
    Window window(settings);
    window.SetIcon(assets / "icons" / "bombo.svg");
    log.Info("Window: " + window.GlRenderer());
    Renderer renderer(assets);

    std::string why;
    std::unique_ptr<AudioBackend> sound = SdlMixerAudioBackend::Open(&why);
    if (!sound) log.Info("Window: no sound device (" + why + "), playing silently");
    // A watched draw's game has the draw's seed: its first draw is that draw.
    const std::uint64_t seed =
        options.replay ? options.replay->seed : options.watch.value_or(options.seed);
    Game game(log, prefs, seed, std::move(sound), assets);
    game.KeepHistory(options.history);
    AddScenes(game);
    if (options.replay) DrawReplay::Prepare(prefs, *options.replay);
    game.LoadScene(options.watch || options.replay ? kJuego : kTitulo);
    if (!game.CurrentScene()) game.LoadScene(kJuego);

    WindowedDriver::Settings driving;
    driving.onKey = KeyShortcuts::Press;
    driving.maxFrames = options.frames;
    WindowedDriver driver(game, window, renderer, driving);
    std::optional<AutoMatch> watching;
    if (options.watch)
      watching.emplace(game, [&driver, &options](const AutoMatch::Result& result) {
        std::printf("%s\n", AutoMatch::Listed(result.seed, result.draw).c_str());
        std::fflush(stdout);
        if (options.exitAfterWatch) driver.Quit();
      });
    std::optional<DrawReplay> replaying;
    if (options.replay)
      replaying.emplace(game, *options.replay, [&driver, &options](const DrawReplay::Result& r) {
        std::printf("%s\n", DrawReplay::Listed(r.seed, r.draw).c_str());
        for (const auto& press : r.refused) std::printf("refused press %s\n", press.c_str());
        std::fflush(stdout);
        if (options.exitAfterWatch) driver.Quit();
      });
    driver.Run();
    if (replaying && !replaying->Finished()) {
      std::printf("%s\n", DrawReplay::Listed(options.replay->seed, {}).c_str());
      return 1;
    }
    if (watching && !watching->Finished()) {
      std::printf("%s\n", AutoMatch::Listed(*options.watch, {}).c_str());
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bombo: %s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace bombo
