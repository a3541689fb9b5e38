#include "app/WindowedGame.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Log.h"
#include "core/Prefs.h"
#include "match/Keys.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"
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

namespace {

// A kept draw played again, silently, in the window, on a store of its own that speaks the
// player's language, until it is left or the window closes.
void WatchAgain(Log& log, const Prefs& player, const FinishedDraw& draw, Window& window,
                Renderer& renderer, const WindowedDriver::Settings& watchOnly,
                WindowedDriver*& running, const std::function<void()>& leave) {
  Prefs prefs(log);
  prefs.SetInt(keys::IdiomaSelec, player.GetInt(keys::IdiomaSelec));
  DrawReplay::Prepare(prefs, draw);
  Game game(log, prefs, draw.seed, nullptr, AssetsDirectory(ExecutableDirectory()));
  AddScenes(game);
  game.LoadScene(kJuego);
  WindowedDriver driver(game, window, renderer, watchOnly);
  running = &driver;
  DrawReplay replaying(game, draw, {}, leave);
  log.Info("Window: watching draw " + std::to_string(draw.seed) + " again");
  driver.Run();
}

}  // namespace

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
    game.ShowFrameRate(options.fps);
    AddScenes(game);
    if (options.replay) DrawReplay::Prepare(prefs, *options.replay);
    game.LoadScene(options.watch || options.replay ? kJuego : kTitulo);
    if (!game.CurrentScene()) game.LoadScene(kJuego);

    WindowedDriver::Settings driving;
    driving.onKey = KeyShortcuts::Press;
    driving.maxFrames = options.frames;
    // A replay takes no press but its own way out: the key that closes panels, or its control.
    WindowedDriver::Settings watchOnly;
    watchOnly.maxFrames = options.frames;
    bool left = false;
    WindowedDriver* running = nullptr;
    auto leave = [&] {
      left = true;
      if (running) running->Quit();
    };
    watchOnly.onKey = [&](Scene&, std::string_view key) {
      if (key != "Escape") return false;
      leave();
      return true;
    };

    WindowedDriver driver(game, window, renderer, options.replay ? watchOnly : driving);
    running = &driver;
    std::optional<AutoMatch> watching;
    if (options.watch)
      watching.emplace(game, [&driver, &options](const AutoMatch::Result& result) {
        std::printf("%s\n", AutoMatch::Listed(result.seed, result.draw).c_str());
        std::fflush(stdout);
        if (options.exitAfterWatch) driver.Quit();
      });
    std::optional<DrawReplay> replaying;
    if (options.replay)
      replaying.emplace(
          game, *options.replay,
          [&driver, &options](const DrawReplay::Result& r) {
            std::printf("%s\n", DrawReplay::Listed(r.seed, r.draw).c_str());
            for (const auto& press : r.refused) std::printf("refused press %s\n", press.c_str());
            std::fflush(stdout);
            if (options.exitAfterWatch) driver.Quit();
          },
          leave);
    // The player's own game: a draw of the history watched again plays in this window, in a game
    // of its own, and the player's game goes on where it was once the replay is left.
    std::optional<FinishedDraw> asked;
    if (!options.watch && !options.replay)
      game.ServeReplays([&](const FinishedDraw& draw) {
        asked = draw;
        driver.Quit();
      });
    for (;;) {
      driver.Run();
      if (!asked) break;
      game.Audio().Pause(true);
      left = false;
      WatchAgain(log, prefs, *asked, window, renderer, watchOnly, running, leave);
      running = &driver;
      game.Audio().Pause(false);
      asked.reset();
      if (!left) break;  // the window was closed during the replay
      driver.Resume();
    }
    game.ServeReplays({});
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
