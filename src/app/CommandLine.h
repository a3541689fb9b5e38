#pragma once

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bombo {

// What the game was asked to do on its command line. Every flag is described once, in the table
// in CommandLine.cpp: its name, its argument, its help line, the modes it applies to and where its
// value goes; the help text and every refusal come from that table. A number must be the whole
// text and in its range; a flag that does nothing in the chosen mode is refused, never ignored;
// an output that could not be written (a picture's or a table's name or folder, a data folder
// that can never be made) is refused before any work starts.
class CommandLine {
 public:
  // The ways the game runs. Each flag names the modes it works in (a bit set of these).
  enum Mode : unsigned {
    kWindow = 1u << 0,     // the default: the game in a window
    kHeadless = 1u << 1,   // --headless: one match without a window, printed
    kSimulate = 1u << 2,   // --simulate N: many automatic draws and their statistics
    kWatch = 1u << 3,      // --watch SEED: one draw played again in a window
    kHistory = 1u << 4,    // --history: the player's draws, printed
    kWatchDraw = 1u << 5,  // --watch-draw CODE: a player's draw played again
  };
  static constexpr unsigned kEveryMode =
      kWindow | kHeadless | kSimulate | kWatch | kHistory | kWatchDraw;

  // Parses the arguments after the program's name.
  static CommandLine Parse(std::span<const std::string_view> args);
  static CommandLine Parse(int argc, const char* const* argv);

  // Set when no game should run: 0 after --help or --version, 2 after a refused command line.
  std::optional<int> exitCode;
  std::string output;  // for stdout (the help, the version)
  std::string error;   // for stderr (why the command line was refused)

  Mode mode = kWindow;

  // Window.
  bool fullscreen = false;
  bool gles = false;  // OpenGL ES 3.0 through EGL, as on a phone
  int width = 1280;
  int height = 720;
  std::uint64_t frames = 0;  // quit after this many frames; 0: when the player does
  bool fps = false;          // show the frame-rate meter
  // Headless.
  bool save = false;
  // Simulation.
  long simulate = 0;  // the number of draws
  std::optional<int> speed;
  std::optional<int> turns;
  bool everySpeed = false;  // --speed all: one simulation per level
  bool everyTurns = false;  // --turns all: one simulation per setting
  bool list = false;
  int restarts = 0;                           // matches restarted before each simulated draw
  std::optional<std::filesystem::path> csv;   // the per-number table
  std::optional<std::filesystem::path> plot;  // the fairness picture
  // Watch.
  std::uint64_t watch = 0;  // the seed whose automatic draw is watched
  std::string watchDraw;    // the code of the player's draw watched again
  bool exitAfter = false;   // quit once the draw is printed
  int fastForward = 1;      // the draw this many times faster than real time
  // Shared.
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::uint64_t> seed;
  bool verbose = false;

  // A whole number in [min, max] written as the whole of text in decimal digits (a sign only
  // where min is negative), or nothing.
  template <typename T>
  static std::optional<T> ParseNumber(std::string_view text, T min, T max);
};

template <typename T>
std::optional<T> CommandLine::ParseNumber(std::string_view text, T min, T max) {
  // from_chars alone would take "-0" for a count and a leading '-' is never a digit here.
  if (text.empty() || (text.front() == '-' && min >= 0)) return std::nullopt;
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace bombo
