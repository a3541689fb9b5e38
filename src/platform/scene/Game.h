#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DrawPress.h"
#include "core/FinishedDraw.h"
#include "core/GameClock.h"
#include "core/Random.h"
#include "platform/audio/AudioBackend.h"

namespace bombo {

class AudioBackend;
class AudioSystem;
class DrawHistory;
class Log;
class Prefs;
class Scene;

// Builds a scene's objects, components and wiring: what a scene file is in an editor.
using SceneBuilder = std::function<void(Scene& scene)>;

// One running game: the services every component uses (store, log, random numbers, game time,
// audio), the scenes it can load by name, the current scene, and the frame loop. Several games
// can run side by side in one process, on one thread or on many (the simulations do): nothing
// here is global, and a scene's components reach one another only through its wiring.
class Game {
 public:
  // A game with the given sound output (silent when null) and the folder its sounds load from.
  Game(Log& log, Prefs& prefs, std::uint64_t seed, std::unique_ptr<AudioBackend> audio = nullptr,
       std::filesystem::path resources = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Makes a scene loadable by name.
  void AddScene(std::string name, SceneBuilder builder);
  // Loads a scene by name: at once when none is loaded, else at the end of the current (or next)
  // frame. The store is committed before the old scene goes.
  void LoadScene(std::string name);
  Scene* CurrentScene() const { return scene_.get(); }

  // Runs one frame of `realSeconds` of real time. Everything that happens in game time happens
  // in fixed steps of 0.02 game seconds, so the frame rate never changes what the game does; a
  // frame only decides how many steps are due (and the window draws the objects interpolated
  // between the last two steps). The order of a frame:
  //  1. input: queued pointer presses reach their buttons and sliders;
  //  2. the clock takes in realSeconds times the game-time scale (cut short after a stall) and
  //     says how many steps are due;
  //  3. each step due, in order:
  //     a. game time moves on by one step;
  //     b. components created since the last step are started;
  //     c. the physics step, with OnPhysicsStep before it and its trigger and collision callbacks
  //        after it;
  //     d. OnFrame of every shown component;
  //     e. scheduled calls that fall due, then sequence steps whose waits are over;
  //     f. animations advance by one step and fire their events;
  //     g. the step watcher (an automatic player) looks at the game;
  //     h. a scene change asked for during the step happens: the next steps run in the new scene;
  //  4. OnRealFrame of every shown component (what follows real time, not game time);
  //  5. the sound players advance;
  //  6. a scene change asked for during the frame happens;
  //  7. the store commits what the frame wrote, in one transaction.
  // Objects marked for destruction go at the end of the callback that marked them.
  void Frame(double realSeconds);

  // Runs `watcher` after every fixed step, inside the step (step 3g above): an automatic player
  // that presses controls from here does so at the same game time whatever the frame rate.
  // An empty function stops watching.
  void WatchSteps(std::function<void()> watcher);

  // Queues a pointer press at a pixel of a window of `windowSize` pixels, for the next frame.
  void PointerPress(glm::vec2 pixel, glm::vec2 windowSize);

  Log& GetLog() const { return log_; }
  Prefs& GetPrefs() const { return prefs_; }
  Random& GetRandom() { return random_; }
  // The random numbers that decide the current draw (the lids' delays, the balls' masses and
  // bounce, the paddles' speeds): a stream of their own, seeded by the draw's seed, so nothing
  // else the game picks at random (a ticket, the title's balls) changes a draw.
  Random& DrawRandom() { return drawRandom_; }
  // The seed of the current draw, which is its number: the same seed plays the same draw.
  std::uint64_t DrawSeed() const { return drawSeed_; }
  // Starts a new draw: the game's first draw takes the game's own seed, each later one a seed
  // picked from the game's random numbers. Returns the draw's seed.
  std::uint64_t BeginDraw();
  // The machine stands as a fresh game scene has it, a fresh ball set loaded and nothing of an
  // earlier match left running: the current draw starts from here, its random numbers drawn
  // again from its seed, its steps and presses counted afresh, and the physics world renewed
  // before its first step. A draw started so plays the same on a fresh scene of its seed.
  void StartDrawAtRest();
  // Notes a press of `control` that reaches the draw machine, at the current draw's step: kept
  // with the draw, it lets the draw be played again.
  void NotePress(std::string_view control);
  // The presses that reached the machine since the current draw began, each at its step.
  const std::vector<DrawPress>& DrawPresses() const { return drawPresses_; }
  // Fixed steps run since the current draw began.
  std::uint64_t DrawSteps() const { return drawSteps_; }
  // Whether the current draw started with the machine at rest (StartDrawAtRest): only then does
  // a fresh scene with the draw's seed play it again.
  bool DrawStartedAtRest() const { return drawAtRest_; }
  // Whether a paid ticket's draw is under way: its stake charged, its result not yet given. A
  // front end that can be left at any moment (a browser's page) asks before it lets the player
  // go. A new scene has none.
  bool DrawAtStake() const { return drawAtStake_; }
  void SetDrawAtStake(bool atStake) { drawAtStake_ = atStake; }
  // Where finished draws are kept (none: they are not kept, as in a simulation).
  void KeepHistory(DrawHistory* history) { history_ = history; }
  DrawHistory* History() const { return history_; }
  // The front end that can play a kept draw again (a window can; headless, nothing does): it is
  // told of each draw the player asks to watch, between the game's frames.
  void ServeReplays(std::function<void(const FinishedDraw&)> watch) { replays_ = std::move(watch); }
  bool CanReplay() const { return static_cast<bool>(replays_); }
  // Asks the front end to play `draw` again; nothing without one.
  void AskReplay(const FinishedDraw& draw) {
    if (replays_) replays_(draw);
  }
  // The front end that can fill the screen (a window can, a browser with the Fullscreen API
  // can; headless, nothing does): `toggle` fills it or gives it back, `on` says whether it is
  // filled now (the player may have left it another way).
  void ServeFullScreen(std::function<void()> toggle, std::function<bool()> on) {
    fullScreenToggle_ = std::move(toggle);
    fullScreenOn_ = std::move(on);
  }
  bool CanFullScreen() const { return fullScreenToggle_ && fullScreenOn_; }
  bool FullScreenOn() const { return CanFullScreen() && fullScreenOn_(); }
  void ToggleFullScreen() {
    if (CanFullScreen()) fullScreenToggle_();
  }
  // The front end that can share a draw's code (the browser copies a link to it, the desktop
  // prints it): told of each code the player shares.
  void ServeShares(std::function<void(const std::string&)> share) { shares_ = std::move(share); }
  bool CanShare() const { return static_cast<bool>(shares_); }
  void AskShare(const std::string& code) {
    if (shares_) shares_(code);
  }
  GameClock& Clock() { return clock_; }
  AudioSystem& Audio() { return *audio_; }
  std::uint64_t FrameCount() const { return frames_; }
  // The shape of the screen the game is shown on, in pixels: the window's, as its front end last
  // said, or the reference screen's without one. The scenes lay themselves out by it (a phone
  // held upright has a layout of its own).
  glm::vec2 Screen() const { return screen_; }
  // How many of the screen's pixels make one of the platform's own units (a CSS px in a
  // browser, a point on the desktop): 3 on a common phone. A thumb's and a reader's least sizes
  // are judged in those units.
  float Density() const { return density_; }
  // The screen's edges that a notch or a rounded corner takes, in pixels: (left, top, right,
  // bottom). The controls keep inside them.
  glm::vec4 SafeInsets() const { return insets_; }
  void SetSafeInsets(glm::vec4 pixels) { insets_ = glm::max(pixels, glm::vec4(0.0f)); }
  void SetScreen(glm::vec2 pixels, float density = 1.0f) {
    screen_ = pixels;
    density_ = density > 0.0f ? density : 1.0f;
  }
  // Whether the frame-rate meter shows (off unless the player asks for it).
  bool FrameRateShown() const { return frameRateShown_; }
  void ShowFrameRate(bool shown) { frameRateShown_ = shown; }
  // Whether a fixed step is running (step 3 of a frame).
  bool InStep() const { return inStep_; }
  // The folder the game's read-only resources (sounds, settings) are loaded from.
  const std::filesystem::path& ResourceDir() const { return resources_; }

 private:
  void SwitchScene();
  void DeliverInput();
  void Step(Scene& scene);

  Log& log_;
  Prefs& prefs_;
  Random random_;
  Random drawRandom_;
  std::uint64_t seed_;
  std::uint64_t drawSeed_;
  std::uint64_t draws_ = 0;
  std::uint64_t drawSteps_ = 0;
  std::vector<DrawPress> drawPresses_;
  bool drawAtRest_ = false;
  bool drawAtStake_ = false;
  DrawHistory* history_ = nullptr;
  std::function<void(const FinishedDraw&)> replays_;
  std::function<void()> fullScreenToggle_;
  std::function<bool()> fullScreenOn_;
  std::function<void(const std::string&)> shares_;
  GameClock clock_;
  std::filesystem::path resources_;
  std::unique_ptr<AudioSystem> audio_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::unique_ptr<Scene> scene_;
  std::optional<std::string> nextScene_;
  std::function<void()> stepWatcher_;
  bool inStep_ = false;
  glm::vec2 screen_{1920.0f, 1080.0f};
  float density_ = 1.0f;
  glm::vec4 insets_{0.0f};
  bool frameRateShown_ = false;
  std::uint64_t frames_ = 0;
  struct Press {
    glm::vec2 pixel;
    glm::vec2 window;
  };
  std::vector<Press> presses_;
};

}  // namespace bombo
