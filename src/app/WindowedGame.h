#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/FinishedDraw.h"

namespace bombo {

class DrawHistory;
class Game;
class Log;
class Prefs;

// How the game's window opens.
struct WindowedOptions {
  int width = 1280;  // window size in screen units
  int height = 720;
  bool fullscreen = false;   // at the desktop's resolution
  bool gles = false;         // OpenGL ES 3.0 through EGL (BOMBO_GLES=1 asks for it too)
  std::uint64_t seed = 1;    // the game's random numbers
  std::uint64_t frames = 0;  // quit after this many frames (0: when the player does)
  bool fps = false;          // show the frame-rate meter
  // Play this draw again automatically instead of the title scene, print it when the fifteenth
  // ball is racked and, with `exitAfterWatch`, quit then.
  std::optional<std::uint64_t> watch;
  bool exitAfterWatch = false;
  // A watched draw played this many times faster than real time (1: in real time).
  int fastForward = 1;
  // Play this kept draw of the player's again exactly instead of the title scene (the store
  // must be a replay's own), print it when the fifteenth ball is racked and, with
  // `exitAfterWatch`, quit then.
  std::optional<FinishedDraw> replay;
  DrawHistory* history = nullptr;  // where finished draws are kept (none: not kept)
  // What sharing a draw of the history does with its code (the default prints "draw code:" and
  // the code on stdout, as the desktop shares it; the browser copies a link).
  std::function<void(const std::string&)> share;
  // The sound device opens only once the first frame is shown, when the loop is run turn by
  // turn (Step): a browser's page lets no sound out before the player's first press anyway, and
  // opening its device is the slowest part of the start.
  bool soundAfterFirstFrame = false;
};

class WindowedGameParts;

// The game in a window, with sound when there is a device, on the title scene (or watching a draw
// again), ready to run: PlayWindowed runs it to the end, a browser turn by turn.
class WindowedGame {
 public:
  // Opens the window and loads the first scene; throws std::runtime_error when the window or
  // its context cannot be had.
  WindowedGame(Log& log, Prefs& prefs, const WindowedOptions& options,
               const std::filesystem::path& assets);
  ~WindowedGame();
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;

  // Runs until the window closes (or the watched draw ends, when asked to quit then).
  void Run();
  // One turn of the loop; false once the game should end.
  bool Step();
  // The exit code: 1 when a watched draw did not finish (saying so on stdout), else 0.
  int Finish();
  // The game being played.
  Game& GetGame();
  // The game on screen: a kept draw's while it is watched again, else the game being played.
  Game& ShownGame();
  // Leaves layers of the picture out, to measure what each costs (see Renderer::SkipLayers).
  void SkipLayers(unsigned skipped);
  // The most pixels a point the 3D view is drawn at (see Renderer::SetViewDensity).
  void SetViewDensity(float density);
  // The game out of sight (a hidden or frozen page) or back in view: see WindowedDriver::SetAway.
  void SetAway(bool away);

 private:
  std::unique_ptr<WindowedGameParts> parts_;
};

// The exit code when no window can be shown: the display the environment names does not answer.
constexpr int kNoWindow = 2;

// Plays the game in a window, with sound when there is a device, starting on the title scene (or
// watching a draw again); returns the process's exit code. Fails, saying why on stderr, when there
// is no display (kNoWindow) or no OpenGL 3.3 (OpenGL ES 3.0 when asked for).
int PlayWindowed(Log& log, Prefs& prefs, const WindowedOptions& options);

}  // namespace bombo
