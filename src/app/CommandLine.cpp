#include "app/CommandLine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "core/DrawCode.h"
#include "core/PinnedDraws.h"
#include "play/KeyShortcuts.h"

namespace bombo {

namespace {

using Mode = CommandLine::Mode;

// How a flag takes its argument: what it expects (for the help and the refusals) and where the
// value goes. A switch has no argument and expects nothing.
struct Value {
  std::string expects;
  std::function<bool(CommandLine&, std::string_view)> take;
};

// One flag of the command line. `selects` is the mode a flag chooses (--headless, --simulate);
// `modes` are those it works in. A flag without a `take` only chooses its mode.
struct Flag {
  std::string_view name;
  std::string_view argument;
  std::string_view help;
  unsigned modes = CommandLine::kEveryMode;
  std::optional<Mode> selects;
  Value value;
};

template <typename Field>
Value Switch(Field CommandLine::*field, Field to) {
  return {"", [field, to](CommandLine& line, std::string_view) { return line.*field = to, true; }};
}

template <typename T, typename Field>
Value Number(Field CommandLine::*field, T min, T max) {
  std::string expects = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  return {std::move(expects), [field, min, max](CommandLine& line, std::string_view text) {
            const auto number = CommandLine::ParseNumber<T>(text, min, max);
            if (number) line.*field = *number;
            return number.has_value();
          }};
}

// A number in range, or "all" (which sets `every`).
template <typename T, typename Field>
Value NumberOrAll(Field CommandLine::*field, bool CommandLine::*every, T min, T max) {
  Value number = Number<T>(field, min, max);
  number.expects += " or all";
  return {number.expects, [number, every](CommandLine& line, std::string_view text) {
            if (text == "all") return line.*every = true, true;
            return number.take(line, text);
          }};
}

// A draw's code as DrawCode reads it; a plain number is a seed, which names an automatic draw.
Value Code(std::string CommandLine::*field) {
  return {
      "a draw's code as the final ticket and the history show it (a plain number is a "
      "seed: --watch N plays the automatic draw of seed N)",
      [field](CommandLine& line, std::string_view text) {
        std::string why;
        if (!DrawCode::Parse(text, why)) return false;
        line.*field = std::string(text);
        return true;
      }};
}

Value Directory(std::optional<std::filesystem::path> CommandLine::*field,
                std::string expects = "a directory") {
  return {std::move(expects), [field](CommandLine& line, std::string_view text) {
            if (!text.empty()) line.*field = std::filesystem::path(text);
            return !text.empty();
          }};
}

constexpr int kMinWindowSide = 160;
constexpr int kMaxWindowSide = 16384;
// Far more than anyone measures or simulates, and small enough for every counter that holds it.
constexpr std::uint64_t kMaxFrames = 1'000'000'000;
constexpr long kMaxDraws = 1'000'000'000;

// Every flag, in the order of the help. A new flag is one row here and a field in CommandLine.h:
// its name, its argument ("" for a switch), its help (lines split by \n), the modes it works in,
// the mode it chooses (a new mode is a new bit of CommandLine::Mode) and how it takes its value
// (Switch, Number, Directory).
const std::vector<Flag>& Flags() {
  using L = CommandLine;
  constexpr unsigned kStore = L::kWindow | L::kHeadless;
  constexpr unsigned kWindows = L::kWindow | L::kWatch | L::kWatchDraw;
  constexpr auto kSeeds = std::numeric_limits<std::uint64_t>::max();
  // clang-format off
  static const std::vector<Flag> flags = {
      {"--headless", "", "run without a window: play one match as a player would, from\n"
                         "the title, with a random ticket of 15 staked, and print it with\n"
                         "its draw's code (--watch-draw CODE plays it again); its draw is\n"
                         "that player's, not the automatic draw of its seed (--watch N)",
       L::kHeadless, L::kHeadless, {}},
      {"--save", "", "with --headless: save the ticket once the draw's statistics are in",
       L::kHeadless, {}, Switch(&L::save, true)},
      {"--windowed", "", "open in a window (the default)",
       kWindows, {}, Switch(&L::fullscreen, false)},
      {"--fullscreen", "", "fill the screen",
       kWindows, {}, Switch(&L::fullscreen, true)},
      {"--gles", "", "draw with OpenGL ES 3.0 through EGL, as a phone does (also\n"
                     "BOMBO_GLES=1); the default is OpenGL 3.3 core",
       kWindows, {}, Switch(&L::gles, true)},
      {"--width", "W", "the window's width (default 1280)",
       kWindows, {}, Number<int>(&L::width, kMinWindowSide, kMaxWindowSide)},
      {"--height", "H", "the window's height (default 720)",
       kWindows, {}, Number<int>(&L::height, kMinWindowSide, kMaxWindowSide)},
      {"--frames", "N", "with a window: quit after N frames (for measurements)",
       kWindows, {}, Number<std::uint64_t>(&L::frames, 1, kMaxFrames)},
      {"--fps", "", "with a window: show the frame rate in a corner",
       kWindows, {}, Switch(&L::fps, true)},
      {"--data-dir", "DIR", "keep the player's data in DIR (default: $BOMBO_DATA_DIR,\n"
                            "else $XDG_DATA_HOME/bombo, else ~/.local/share/bombo)",
       kStore | L::kHistory, {}, Directory(&L::dataDir)},
      {"--seed", "N", "seed the game's random numbers, for a reproducible run; a seed\n"
                      "names an automatic draw (--watch N, --simulate 1 --seed N), not\n"
                      "a player's: a player's draw is named by its code (--watch-draw);\n"
                      "with --headless, the match's own draw is printed with its code",
       L::kEveryMode & ~L::kWatchDraw, {}, Number<std::uint64_t>(&L::seed, 0, kSeeds)},
      {"--simulate", "N", "play N automatic draws on all cores and print how often\n"
                          "each number came out, with the chi-square test of fairness",
       L::kSimulate, L::kSimulate, Number<long>(&L::simulate, 1, kMaxDraws)},
      {"--speed", "L", "with --simulate or --watch: the game-speed level 0 to 4 (it sets\n"
                       "the pace only: the draws are the same at every level); with\n"
                       "--simulate, all: each level in turn",
       L::kSimulate | L::kWatch, {}, NumberOrAll<int>(&L::speed, &L::everySpeed, 0, 4)},
      {"--turns", "T", "with --simulate or --watch: the paddle turns before each ball,\n"
                       "0 to 10; with --simulate, all: each setting in turn",
       L::kSimulate | L::kWatch, {}, NumberOrAll<int>(&L::turns, &L::everyTurns, 0, 10)},
      {"--csv", "FILE", "with --simulate: write the per-number table to FILE",
       L::kSimulate, {}, Directory(&L::csv, "a file")},
      {"--plot", "FILE", "with --simulate: draw how often each number came out and came\n"
                         "first against a fair machine's 99 % band (FILE.svg or FILE.png)",
       L::kSimulate, {}, Directory(&L::plot, "a file")},
      {"--list", "", "with --simulate: print every draw with its seed",
       L::kSimulate, {}, Switch(&L::list, true)},
      {"--restarts", "R", "with --simulate: play each draw after R matches on the same\n"
                          "machine, each left by a restart after 0 to 15 balls",
       L::kSimulate, {}, Number<int>(&L::restarts, 0, 10)},
      {"--watch", "SEED", "open a window and play the automatic draw of seed SEED (a\n"
                          "random ticket of 15 in the free mode; nothing is stored): the\n"
                          "balls come out as --simulate 1 --seed SEED --list prints them,\n"
                          "at every window size and shape, and the draw is printed so\n"
                          "when the fifteenth ball is racked",
       L::kWatch, L::kWatch, Number<std::uint64_t>(&L::watch, 0, kSeeds)},
      {"--watch-draw", "CODE", "open a window and play again the player's draw of CODE (as\n"
                               "the final ticket and the history show it, from any device),\n"
                               "exactly: its ticket, its presses at their moments, the same\n"
                               "balls in the same order; it counts for nothing, nothing is\n"
                               "stored, and it prints draw N: and the fifteen numbers when\n"
                               "the fifteenth ball is racked",
       L::kWatchDraw, L::kWatchDraw, Code(&L::watchDraw)},
      {"--exit", "", "with --watch or --watch-draw: quit once the draw is printed",
       L::kWatch | L::kWatchDraw, {}, Switch(&L::exitAfter, true)},
      {"--fast-forward", "N", "with --watch or --watch-draw: play the draw N times as fast as\n"
                              "real time, 1 to 20 (for tests: the same balls, as at any frame\n"
                              "rate; the sound does not keep up)",
       L::kWatch | L::kWatchDraw, {}, Number<int>(&L::fastForward, 1, 20)},
      {"--history", "", "print the last 50 draws kept and how often each number came\n"
                        "out over all of them",
       L::kHistory, L::kHistory, {}},
      {"--verbose", "", "echo the log on stderr",
       kStore | L::kWatch | L::kWatchDraw, {}, Switch(&L::verbose, true)},
  };
  // clang-format on
  return flags;
}

constexpr const char* kWindowKeys =
    "  F11, Alt+Enter    fill the screen or go back to a window\n"
    "  Ctrl+Q            quit (closing the window does too)\n";

std::string Usage() {
  std::string usage = "Usage: bombo [options]\n";
  auto line = [&usage](std::string_view name, std::string_view help) {
    std::string head = "  " + std::string(name);
    head.resize(std::max<std::size_t>(head.size() + 1, 20), ' ');
    usage += head;
    for (char c : help)
      usage += c == '\n' ? std::string("\n") + std::string(20, ' ') : std::string(1, c);
    usage += '\n';
  };
  for (const auto& flag : Flags())
    line(std::string(flag.name) + (flag.argument.empty() ? "" : " ") + std::string(flag.argument),
         flag.help);
  line("--help", "show this help");
  line("--version", "show the version");
  usage +=
      "\nExit status: 0 done, 1 the match did not reach its end, 2 a refused command line,\n"
      "3 progress could not be saved (the reason is on stderr).\n";
  return usage;
}

// "in a window", "with --headless"...: how the refusals name a mode.
std::string ModeName(unsigned mode) {
  if (mode == CommandLine::kWindow) return "in a window";
  for (const auto& flag : Flags())
    if (flag.selects && *flag.selects == mode) return "with " + std::string(flag.name);
  return "in this mode";
}

std::string ModesNamed(unsigned modes) {
  std::string names;
  for (unsigned mode = 1; mode & CommandLine::kEveryMode; mode <<= 1) {
    if (!(modes & mode)) continue;
    if (!names.empty()) names += " or ";
    names += ModeName(mode);
  }
  return names;
}

// Why `file` (asked for with `flag`) could not be written, or nothing: its folder must exist and
// take files, and the name must not be a folder's.
std::optional<std::string> Unwritable(std::string_view flag, const std::filesystem::path& file) {
  const std::string named = std::string(flag) + " " + file.string() + ": ";
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return named + "that is a folder";
  const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::exists(folder, ec))
    return named + "the folder " + folder.string() + " does not exist";
  if (!std::filesystem::is_directory(folder, ec))
    return named + folder.string() + " is not a folder";
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return named + "cannot write in " + folder.string() + " (" + std::strerror(errno) + ")";
  if (std::filesystem::exists(file, ec) && faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0)
    return named + "cannot be written (" + std::strerror(errno) + ")";
  return std::nullopt;
}

// Why the data folder could never be used, or nothing: it must be a folder, or one that can be
// made below the nearest folder that exists. (A folder that exists but cannot be written is
// read, and the game says that nothing is saved.)
std::optional<std::string> Unusable(const std::filesystem::path& dir) {
  const std::string named = "--data-dir " + dir.string() + ": ";
  std::error_code ec;
  for (auto at = dir; !at.empty(); at = at.parent_path()) {
    if (std::filesystem::exists(std::filesystem::symlink_status(at, ec)) ||
        std::filesystem::exists(at, ec)) {
      if (std::filesystem::is_directory(at, ec)) return std::nullopt;
      return named + (at == dir ? "that is not a folder" : at.string() + " is not a folder");
    }
    if (at == at.parent_path()) break;
  }
  return std::nullopt;
}

// The outputs of the command line, checked before any work starts.
std::optional<std::string> OutputProblem(const CommandLine& line) {
  if (line.plot) {
    const auto extension = line.plot->extension();
    if (extension != ".svg" && extension != ".png")
      return "--plot needs a name ending in .svg or .png, not '" + line.plot->string() + "'";
    if (auto why = Unwritable("--plot", *line.plot)) return why;
  }
  if (line.csv)
    if (auto why = Unwritable("--csv", *line.csv)) return why;
  if (line.dataDir)
    if (auto why = Unusable(*line.dataDir)) return why;
  return std::nullopt;
}

CommandLine Refuse(std::string why) {
  CommandLine line;
  line.exitCode = 2;
  line.error = "bombo: " + why + "\n";
  return line;
}

}  // namespace

CommandLine CommandLine::Parse(std::span<const std::string_view> args) {
  CommandLine line;
  std::vector<const Flag*> given;
  const Flag* modeFlag = nullptr;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help") {
      line.exitCode = 0;
      line.output = Usage() + "\nKeys in the window:\n" + KeyShortcuts::Help() + kWindowKeys;
      return line;
    }
    if (arg == "--version") {
      line.exitCode = 0;
      // The physics' fingerprint: builds that print the same one draw the same balls.
      line.output =
          std::string("bombo ") + BOMBO_VERSION + "\nphysics " + PinnedDraws::Fingerprint() + "\n";
      return line;
    }
    const Flag* flag = nullptr;
    for (const auto& candidate : Flags())
      if (candidate.name == arg) flag = &candidate;
    if (!flag) {
      auto refused = Refuse("unknown option " + std::string(arg));
      refused.error += Usage();
      return refused;
    }
    if (flag->selects) {
      if (modeFlag && modeFlag != flag)
        return Refuse(std::string(modeFlag->name) + " and " + std::string(flag->name) +
                      " cannot be used together");
      modeFlag = flag;
      line.mode = *flag->selects;
    }
    std::string_view text;
    if (!flag->argument.empty()) {
      if (i + 1 == args.size())
        return Refuse(std::string(arg) + " needs " + flag->value.expects + " (see --help)");
      text = args[++i];
    }
    if (flag->value.take && !flag->value.take(line, text))
      return Refuse(std::string(arg) + " needs " + flag->value.expects + ", not '" +
                    std::string(text) + "'");
    given.push_back(flag);
  }
  for (const Flag* flag : given)
    if (!(flag->modes & line.mode))
      return Refuse(std::string(flag->name) + " works only " + ModesNamed(flag->modes) + ", not " +
                    ModeName(line.mode));
  // A watched draw is one draw: it has one speed and one turns setting.
  if (line.mode == kWatch && (line.everySpeed || line.everyTurns))
    return Refuse("--speed all and --turns all work only with --simulate");
  if (auto why = OutputProblem(line)) return Refuse(*why);
  return line;
}

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return Parse(args);
}

}  // namespace bombo
