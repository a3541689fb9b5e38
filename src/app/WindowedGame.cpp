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
#include "scenes/JuegoScene.h"
#include "scenes/KeyShortcuts.h"
#include "scenes/Scenes.h"
#include "scenes/TituloScene.h"

namespace bombo {

// What a game in a window is made of, in the order it is set up (and the reverse of the order
// it goes).
class WindowedGameParts {
 public:
  WindowedGameParts(Log& log, Prefs& prefs, const WindowedOptions& options,
                    const std::filesystem::path& assets)
      : options_(options),
        window_(WindowSettings(options)),
        renderer_(assets),
        game_(log, prefs, options.watch.value_or(options.seed), OpenSound(log), assets),
        driver_(game_, window_, renderer_, Driving(options)) {
    window_.SetIcon(assets / "icons" / "bombo.svg");
    log.Info("Window: " + window_.GlRenderer());
    game_.KeepHistory(options.history);
    game_.ShowFrameRate(options.fps);
    AddScenes(game_);
    game_.LoadScene(options.watch ? kJuego : kTitulo);
    if (!game_.CurrentScene()) game_.LoadScene(kJuego);
    if (options.watch)
      watching_.emplace(game_, [this](const AutoMatch::Result& result) {
        std::printf("%s\n", AutoMatch::Listed(result.seed, result.draw).c_str());
        std::fflush(stdout);
        if (options_.exitAfterWatch) driver_.Quit();
      });
  }

  WindowedDriver& Driver() { return driver_; }
  Game& GetGame() { return game_; }

  int Finish() {
    if (watching_ && !watching_->Finished()) {
      std::printf("%s\n", AutoMatch::Listed(*options_.watch, {}).c_str());
      return 1;
    }
    return 0;
  }

 private:
  static Window::Settings WindowSettings(const WindowedOptions& options) {
    Window::Settings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    settings.gles = options.gles || Window::GlesFromEnvironment();
    return settings;
  }

  static std::unique_ptr<AudioBackend> OpenSound(Log& log) {
    std::string why;
    std::unique_ptr<AudioBackend> sound = SdlMixerAudioBackend::Open(&why);
    if (!sound) log.Info("Window: no sound device (" + why + "), playing silently");
    return sound;
  }

  static WindowedDriver::Settings Driving(const WindowedOptions& options) {
    WindowedDriver::Settings driving;
    driving.onKey = KeyShortcuts::Press;
    driving.maxFrames = options.frames;
    return driving;
  }

  WindowedOptions options_;
  SdlSession session_;
  Window window_;
  Renderer renderer_;
  // A watched draw's game has the draw's seed: its first draw is that draw.
  Game game_;
  WindowedDriver driver_;
  std::optional<AutoMatch> watching_;
};

WindowedGame::WindowedGame(Log& log, Prefs& prefs, const WindowedOptions& options,
                           const std::filesystem::path& assets)
    : parts_(std::make_unique<WindowedGameParts>(log, prefs, options, assets)) {}

WindowedGame::~WindowedGame() = default;

void WindowedGame::Run() {
  parts_->Driver().Run();
}

bool WindowedGame::Step() {
  return parts_->Driver().Step();
}

int WindowedGame::Finish() {
  return parts_->Finish();
}

Game& WindowedGame::GetGame() {
  return parts_->GetGame();
}

int PlayWindowed(Log& log, Prefs& prefs, const WindowedOptions& options) {
  const auto assets = AssetsDirectory(ExecutableDirectory());
  if (assets.empty()) {
    std::fputs("bombo: cannot find the game's assets folder (set BOMBO_ASSETS_DIR)\n", stderr);
    return 1;
  }
  try {
    WindowedGame game(log, prefs, options, assets);
    game.Run();
    return game.Finish();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bombo: %s\n", error.what());
    return 1;
  }
}

}  // namespace bombo
