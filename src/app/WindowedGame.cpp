#include "app/WindowedGame.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Keys.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Game.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlMixerAudioBackend.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WindowedDriver.h"
#include "platform/system/DataPaths.h"
#include "play/AutoMatch.h"
#include "play/DrawReplay.h"
#include "play/KeyShortcuts.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"
#include "scenes/TituloScene.h"

namespace bombo {

namespace {

// A kept draw of the history played again in the window, in a game of its own on a store of its
// own that speaks the player's language and sounds as the player set the sound, over the
// player's paused game; the player's sound device is the replay's until it ends.
class Replay {
 public:
  // On the player's game's sounds and pictures (`assets`).
  Replay(Log& log, const Prefs& player, const FinishedDraw& draw, Window& window,
         Renderer& renderer, WindowedDriver::Settings watchOnly, std::function<void()> leave,
         std::unique_ptr<AudioBackend> sound, const std::filesystem::path& assets)
      : prefs_(log) {
    DrawReplay::TakeSettings(prefs_, player);
    DrawReplay::Prepare(prefs_, draw);
    game_ = std::make_unique<Game>(log, prefs_, draw.seed, nullptr, assets);
    game_->Audio().SwapBackend(std::move(sound));
    AddScenes(*game_);
    game_->LoadScene(kJuego);
    driver_ = std::make_unique<WindowedDriver>(*game_, window, renderer, std::move(watchOnly));
    // A draw other physics drew says so, and plays nothing.
    replaying_.emplace(*game_, draw, nullptr, std::move(leave), DrawReplay::WhyNot(draw));
    log.Info("Window: watching draw " + std::to_string(draw.seed) + " again");
  }
  ~Replay() {
    replaying_.reset();  // it watches the game's steps
  }
  WindowedDriver& Driver() { return *driver_; }
  Game& GetGame() { return *game_; }
  // The sound device back, the replay silent from here on.
  std::unique_ptr<AudioBackend> GiveBackSound() { return game_->Audio().SwapBackend(nullptr); }

 private:
  Prefs prefs_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<WindowedDriver> driver_;
  std::optional<DrawReplay> replaying_;
};

}  // namespace

// What a game in a window is made of, in the order it is set up (and the reverse of the order
// it goes).
class WindowedGameParts {
 public:
  WindowedGameParts(Log& log, Prefs& prefs, const WindowedOptions& options,
                    const std::filesystem::path& assets)
      : options_(options),
        log_(log),
        prefs_(prefs),
        window_(WindowSettings(options)),
        renderer_(assets),
        game_(log, prefs, SeedOf(options), options.soundAfterFirstFrame ? nullptr : OpenSound(log),
              assets),
        driver_(game_, window_, renderer_, options.replay ? WatchOnly() : Driving(options)) {
    window_.SetIcon(assets / "icons" / "bombo.svg");
    log.Info("Window: " + window_.GlRenderer());
    game_.KeepHistory(options.history);
    game_.ShowFrameRate(options.fps);
    game_.ServeFullScreen([this] { window_.SetFullscreen(!window_.Fullscreen()); },
                          [this] { return window_.Fullscreen(); });
    AddScenes(game_);
    if (options.replay) DrawReplay::Prepare(prefs, *options.replay);
    game_.LoadScene(options.watch || options.replay ? kJuego : kTitulo);
    if (!game_.CurrentScene()) game_.LoadScene(kJuego);
    if (options.watch)
      watching_.emplace(game_, [this](const AutoMatch::Result& result) {
        std::printf("%s\n", AutoMatch::Listed(result.seed, result.draw).c_str());
        std::fflush(stdout);
        if (options_.exitAfterWatch) driver_.Quit();
      });
    if (options.replay)
      replaying_.emplace(
          game_, *options.replay,
          [this](const DrawReplay::Result& result) {
            std::printf("%s\n", DrawReplay::Listed(result.seed, result.draw).c_str());
            for (const auto& press : result.refused)
              std::printf("refused press %s\n", press.c_str());
            std::fflush(stdout);
            if (options_.exitAfterWatch) driver_.Quit();
          },
          [this] { Leave(); }, DrawReplay::WhyNot(*options.replay));
    // The player's own game: a draw of the history asked for is watched again in this window.
    if (!options.watch && !options.replay) {
      game_.ServeReplays([this](const FinishedDraw& draw) {
        asked_ = draw;
        driver_.Quit();
      });
      game_.ServeShares(options.share ? options.share : [](const std::string& code) {
        std::printf("draw code: %s\n", code.c_str());
        std::fflush(stdout);
      });
    }
  }
  ~WindowedGameParts() {
    game_.ServeReplays({});
    game_.ServeShares({});
    game_.ServeFullScreen({}, {});
  }

  // Before a turn of the loop: where the sound device was left until the first frame was shown,
  // it opens at the start of the second turn (a browser shows a turn's frame once the turn has
  // ended). Nothing sounds before the player's first press, so nothing is cut off.
  void OpenSoundOnceShown() {
    if (!options_.soundAfterFirstFrame || soundOpened_) return;
    if (!firstTurn_) {
      firstTurn_ = true;
      return;
    }
    soundOpened_ = true;
    game_.Audio().SwapBackend(OpenSound(log_));
  }

  // Out of sight, the game on screen waits; the one set aside hears of it when it comes back.
  void SetAway(bool away) {
    away_ = away;
    Driver().SetAway(away);
  }

  // The driver of the game on screen: a replay's while one is watched.
  WindowedDriver& Driver() { return replay_ ? replay_->Driver() : driver_; }
  Game& GetGame() { return game_; }
  Game& ShownGame() { return replay_ ? replay_->GetGame() : game_; }
  Renderer& GetRenderer() { return renderer_; }

  // After the driver on screen stopped: whether the loop goes on, with a replay begun or left.
  bool Switch() {
    if (replay_) {
      game_.Audio().SwapBackend(replay_->GiveBackSound());
      replay_.reset();
      game_.Audio().Pause(false);
      if (!left_) return false;  // the window was closed during the replay
      driver_.Resume();
      driver_.SetAway(away_);
      return true;
    }
    if (!asked_) return false;
    game_.Audio().Pause(true);
    left_ = false;
    replay_ = std::make_unique<Replay>(
        log_, prefs_, *asked_, window_, renderer_, WatchOnly(), [this] { Leave(); },
        game_.Audio().SwapBackend(nullptr), game_.ResourceDir());
    replay_->Driver().SetAway(away_);
    asked_.reset();
    return true;
  }

  int Finish() {
    if (replaying_ && !replaying_->Finished()) {
      std::printf("%s\n", DrawReplay::Listed(options_.replay->seed, {}).c_str());
      return 1;
    }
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

  static std::uint64_t SeedOf(const WindowedOptions& options) {
    return options.replay ? options.replay->seed : options.watch.value_or(options.seed);
  }

  // A replay takes no press but its own way out: the key that closes panels, or its control.
  WindowedDriver::Settings WatchOnly() {
    WindowedDriver::Settings settings;
    settings.maxFrames = options_.frames;
    settings.fastForward = options_.fastForward;
    settings.onKey = [this](Scene&, std::string_view key) {
      if (key != "Escape") return false;
      Leave();
      return true;
    };
    return settings;
  }

  void Leave() {
    left_ = true;
    Driver().Quit();
  }

  static WindowedDriver::Settings Driving(const WindowedOptions& options) {
    WindowedDriver::Settings driving;
    driving.onKey = KeyShortcuts::Press;
    driving.maxFrames = options.frames;
    driving.fastForward = options.fastForward;
    return driving;
  }

  WindowedOptions options_;
  Log& log_;
  Prefs& prefs_;
  SdlSession session_;
  Window window_;
  Renderer renderer_;
  // A watched draw's game has the draw's seed: its first draw is that draw.
  Game game_;
  WindowedDriver driver_;
  std::optional<AutoMatch> watching_;
  std::optional<DrawReplay> replaying_;
  std::optional<FinishedDraw> asked_;
  std::unique_ptr<Replay> replay_;
  bool left_ = false;
  bool away_ = false;
  bool firstTurn_ = false;
  bool soundOpened_ = false;
};

WindowedGame::WindowedGame(Log& log, Prefs& prefs, const WindowedOptions& options,
                           const std::filesystem::path& assets)
    : parts_(std::make_unique<WindowedGameParts>(log, prefs, options, assets)) {}

WindowedGame::~WindowedGame() = default;

void WindowedGame::Run() {
  do parts_->Driver().Run();
  while (parts_->Switch());
}

bool WindowedGame::Step() {
  parts_->OpenSoundOnceShown();
  return parts_->Driver().Step() || parts_->Switch();
}

int WindowedGame::Finish() {
  return parts_->Finish();
}

Game& WindowedGame::GetGame() {
  return parts_->GetGame();
}

Game& WindowedGame::ShownGame() {
  return parts_->ShownGame();
}

void WindowedGame::SkipLayers(unsigned skipped) {
  parts_->GetRenderer().SkipLayers(skipped);
}

void WindowedGame::SetViewDensity(float density) {
  parts_->GetRenderer().SetViewDensity(density);
}

void WindowedGame::SetAway(bool away) {
  parts_->SetAway(away);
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
  } catch (const SdlSession::NoDisplay& error) {
    std::fprintf(stderr, "bombo: %s\n", error.what());
    return kNoWindow;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bombo: %s\n", error.what());
    return 1;
  }
}

}  // namespace bombo
