/*
 * Feeds argument lists to the command line parser and checks the outcome: settings to run with, a
 * refusal, or a text to print. The outcome shows in the parsed line itself: exitCode stays empty
 * when the game should run, is 2 with a message in error for a refusal, and is 0 with text in
 * output for help and version. Most tests walk a table of cases through ParseLine and name the
 * failing case with Joined. The arguments travel as string views, so whatever owns their text has
 * to outlive the parse. One test also prepares real files and folders, because output paths are
 * checked against the disk during parsing.
 */
#include "app/CommandLine.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "FileModes.h"
#include "TempDir.h"
#include "core/DrawCode.h"

namespace bombo {
namespace {

// Takes the arguments without a program name, unlike the argc and argv form used in the last test.
CommandLine ParseLine(const std::vector<std::string_view>& args) {
  return CommandLine::Parse(args);
}

// Puts quotes round each argument so that empty ones and stray spaces show in a failure: --seed
// with " 12" reads '--seed' ' 12'. The text is still empty at the first argument, which therefore
// gets no space before it.
std::string Joined(const std::vector<std::string_view>& args) {
  std::string text;
  for (auto arg : args) text += (text.empty() ? "'" : " '") + std::string(arg) + "'";
  return text;
}

// A draw's code, as the final ticket shows it.
const std::string& ACode() {
  // Built once, on first use, and kept until the program ends, so the views the case tables take
  // of it stay valid. The result of DrawCode::Of is dereferenced unchecked, so the draw has to be
  // one it can give a code for.
  static const std::string code = [] {
    FinishedDraw draw;
    draw.seed = 77;
    draw.presses = std::vector<DrawPress>{{1, "Play"}, {601, "Auto"}};
    return *DrawCode::Of(draw);
  }();
  return code;
}

// The same code with its first letter missing; kept, as the cases below only view their texts.
const std::string& ACutCode() {
  static const std::string cut = ACode().substr(1);
  return cut;
}

// A command line the game refuses, with what it says on stderr.
struct Refused {
  // Views, not copies: a case may hold literals or the static codes above, but not a string built
  // on the spot, which would be gone before the loop reads it.
  std::vector<std::string_view> args;
  // A fragment looked for anywhere in the message, so a case can quote just the part that matters
  // to it, such as the rejected value.
  std::string says;
};

TEST(CommandLine, RefusesWhatItCannotHonourWithExitStatusTwo) {
  // Many numbers sit one step outside their range: 18446744073709551616 is 2^64, one more than a
  // 64-bit seed can hold, and 159 and 16385 lie either side of the sizes 160 to 16384. The
  // accepted cases further down use the limits themselves, so the two tables together pin both
  // ends; change them together when a range changes.
  const std::vector<Refused> cases = {
      // Numbers: the whole text, digits only, in range.
      {{"--seed", "-5"}, "--seed needs a whole number from 0 to 18446744073709551615, not '-5'"},
      {{"--seed", ""}, "--seed needs a whole number from 0 to 18446744073709551615, not ''"},
      {{"--seed", "18446744073709551616"}, "not '18446744073709551616'"},
      {{"--seed", "12abc"}, "not '12abc'"},
      {{"--seed", " 12"}, "not ' 12'"},
      {{"--seed", "12 "}, "not '12 '"},
      {{"--seed", "+12"}, "not '+12'"},
      {{"--seed", "0x10"}, "not '0x10'"},
      {{"--seed"}, "--seed needs a whole number from 0 to 18446744073709551615 (see --help)"},
      {{"--simulate", "4294967296"}, "--simulate needs a whole number from 1 to 1000000000"},
      {{"--simulate", "0"}, "not '0'"},
      {{"--simulate", "-0"}, "not '-0'"},
      {{"--simulate", "1e3"}, "not '1e3'"},
      {{"--simulate", "10", "--speed", "5"},
       "--speed needs a whole number from 0 to 4 or all, not '5'"},
      {{"--simulate", "10", "--speed", "-1"}, "not '-1'"},
      {{"--simulate", "10", "--turns", "11"}, "--turns needs a whole number from 0 to 10"},
      {{"--simulate", "10", "--turns", "2.5"}, "not '2.5'"},
      {{"--width", "159"}, "--width needs a whole number from 160 to 16384, not '159'"},
      {{"--height", "16385"}, "--height needs a whole number from 160 to 16384"},
      {{"--width", "99999999999999999999"}, "not '99999999999999999999'"},
      {{"--frames", "0"}, "--frames needs a whole number from 1 to 1000000000, not '0'"},
      {{"--frames", "-1"}, "not '-1'"},
      // Texts.
      {{"--data-dir", ""}, "--data-dir needs a directory, not ''"},
      {{"--data-dir"}, "--data-dir needs a directory (see --help)"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"-h"}, "unknown option -h"},
      // Flags that would do nothing in the chosen mode.
      {{"--headless", "--speed", "3"},
       "--speed works only with --simulate or with --watch, not with --headless"},
      {{"--headless", "--turns", "3"},
       "--turns works only with --simulate or with --watch, not with --headless"},
      {{"--headless", "--list"}, "--list works only with --simulate, not with --headless"},
      {{"--headless", "--width", "800"},
       "--width works only in a window or with --watch or with --watch-draw, not with --headless"},
      {{"--headless", "--fullscreen"},
       "--fullscreen works only in a window or with --watch or with --watch-draw, not with "
       "--headless"},
      {{"--headless", "--fps"},
       "--fps works only in a window or with --watch or with --watch-draw, not with --headless"},
      {{"--headless", "--frames", "9"},
       "--frames works only in a window or with --watch or with --watch-draw, not with --headless"},
      {{"--speed", "3"}, "--speed works only with --simulate or with --watch, not in a window"},
      {{"--list"}, "--list works only with --simulate, not in a window"},
      {{"--save"}, "--save works only with --headless, not in a window"},
      {{"--simulate", "5", "--save"}, "--save works only with --headless, not with --simulate"},
      {{"--simulate", "5", "--data-dir", "/tmp"},
       "--data-dir works only in a window or with --headless or with --history, not with "
       "--simulate"},
      {{"--simulate", "5", "--verbose"}, "--verbose works only in a window or with --headless"},
      {{"--simulate", "5", "--windowed"},
       "--windowed works only in a window or with --watch or with --watch-draw, not with "
       "--simulate"},
      {{"--headless", "--gles"},
       "--gles works only in a window or with --watch or with --watch-draw, not with --headless"},
      // A flag after its mode and before it are the same.
      {{"--list", "--simulate", "5", "--headless"}, "--simulate and --headless cannot be used"},
      {{"--headless", "--simulate", "5"}, "--headless and --simulate cannot be used together"},
      {{"--watch", "5", "--simulate", "5"}, "--watch and --simulate cannot be used together"},
      {{"--watch", "-5"}, "--watch needs a whole number"},
      {{"--exit"}, "--exit works only with --watch or with --watch-draw, not in a window"},
      {{"--fast-forward", "4"},
       "--fast-forward works only with --watch or with --watch-draw, not in a window"},
      {{"--watch", "5", "--fast-forward", "21"},
       "--fast-forward needs a whole number from 1 to 20, not '21'"},
      {{"--watch-draw", ACode(), "--seed", "3"},
       "--seed works only in a window or with --headless"},
      {{"--watch-draw", ACode(), "--turns", "3"},
       "--turns works only with --simulate or with --watch"},
      {{"--watch-draw", "x"}, "--watch-draw needs a draw's code as the final ticket"},
      // A seed names an automatic draw, never a player's.
      {{"--watch-draw", "5"}, "(a plain number is a seed: --watch N plays the automatic draw"},
      {{"--watch-draw", ACutCode()}, "not '"},
      {{"--watch-draw", ACode(), "--watch", "5"},
       "--watch-draw and --watch cannot be used together"},
      {{"--watch-draw", ACode(), "--data-dir", "/tmp"},
       "--data-dir works only in a window or with"},
      {{"--watch", "5", "--data-dir", "/tmp"}, "--data-dir works only in a window or with"},
      {{"--watch", "5", "--save"}, "--save works only with --headless, not with --watch"},
      {{"--watch", "5", "--speed", "all"}, "--speed all and --turns all work only with --simulate"},
      {{"--simulate", "5", "--turns", "every"}, "--turns needs a whole number from 0 to 10 or all"},
      {{"--headless", "--plot", "x.svg"}, "--plot works only with --simulate, not with --headless"},
      {{"--history", "--seed", "3", "--simulate", "2"}, "--history and --simulate cannot be used"},
      {{"--history", "--verbose"}, "--verbose works only in a window or with --headless"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const auto line = ParseLine(c.args);
    // An assertion that stops the test, because the next line dereferences the optional. The cases
    // after a failing one are then not run.
    ASSERT_TRUE(line.exitCode.has_value());
    EXPECT_EQ(*line.exitCode, 2);
    EXPECT_NE(line.error.find(c.says), std::string::npos) << line.error;
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and not merely that the name occurs somewhere.
    EXPECT_EQ(line.error.rfind("bombo: ", 0), 0u) << line.error;
    // A refusal leaves nothing for standard output, so a script reading it doesn't mistake a
    // complaint for a result.
    EXPECT_TRUE(line.output.empty());
  }
}

// A command line the game runs, with what it asked for.
struct Accepted {
  std::vector<std::string_view> args;
  // Gets the parsed line after the common checks and compares the fields this case is about;
  // fields it leaves out are not checked.
  std::function<void(const CommandLine&)> check;
};

// Every output is checked before any work: a name or a folder that could not be written is
// refused at once, with status 2, rather than after a long simulation.
TEST(CommandLine, RefusesAnOutputItCouldNotWriteBeforeAnyWork) {
  test::TempDir dir;
  const std::string d = dir.path().string();
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before a path is parsed. It stands where a folder would be needed.
  std::ofstream(dir / "file") << "x";
  std::filesystem::create_directories(dir / "locked");
  // Leaves reading and entering the folder but takes writing from everyone. A process with
  // superuser rights is not normally held back by these bits.
  chmod((dir / "locked").c_str(), 0555);
  // These arguments are joined with the temporary folder's path at run time, so the table owns
  // them as strings; views would be left pointing at destroyed temporaries. The message names the
  // part of the path that is at fault: for file/a/b it is the plain file, not the deeper folders
  // that cannot exist under it.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--simulate", "60", "--plot", "fairness.jpg"},
       "--plot needs a name ending in .svg or .png, not 'fairness.jpg'"},
      {{"--simulate", "60", "--plot", d + "/missing/fairness.svg"},
       "the folder " + d + "/missing does not exist"},
      {{"--simulate", "60", "--plot", d + "/file/fairness.png"}, d + "/file is not a folder"},
      {{"--simulate", "60", "--csv", d}, "--csv " + d + ": that is a folder"},
      {{"--simulate", "60", "--csv", d + "/missing/n.csv"}, "does not exist"},
      {{"--simulate", "60", "--csv", d + "/locked/n.csv"}, "cannot write in " + d + "/locked"},
      {{"--headless", "--data-dir", d + "/file"},
       "--data-dir " + d + "/file: that is not a folder"},
      {{"--headless", "--data-dir", d + "/file/bombo"}, d + "/file is not a folder"},
      {{"--history", "--data-dir", d + "/file/a/b"}, d + "/file is not a folder"},
  };
  // Lives to the end of the test, so both loops below parse while it is in place.
  test::FileModesApply modes;
  for (const auto& [args, says] : cases) {
    // The views point into the table's own strings, which outlive this pass of the loop.
    const std::vector<std::string_view> views(args.begin(), args.end());
    const CommandLine line = ParseLine(views);
    // Comparing the optional itself with 2 simply fails when it is empty, so nothing is
    // dereferenced and the remaining cases still run.
    EXPECT_EQ(line.exitCode, 2) << Joined(views);
    EXPECT_NE(line.error.find(says), std::string::npos) << Joined(views) << ": " << line.error;
  }
  // What can be written, or made, is taken.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--simulate", "60", "--plot", d + "/fairness.svg", "--csv",
                                 d + "/n.csv"},
        {"--headless", "--data-dir", d + "/new/bombo"},
        {"--headless", "--data-dir", d + "/locked"}}) {
    // The accepted cases mark where the rules differ. A data folder may be missing by two levels,
    // as new/bombo is, while a missing folder for the CSV file is refused above. Likewise the
    // locked folder passes as the data folder of this headless run, though a CSV file in it does
    // not.
    const std::vector<std::string_view> views(args.begin(), args.end());
    // The streamed part is evaluated only when the expectation fails, so the second parse, made
    // for its message, normally doesn't happen.
    EXPECT_FALSE(ParseLine(views).exitCode) << Joined(views) << ": " << ParseLine(views).error;
  }
}

TEST(CommandLine, TakesEveryFlagInItsModes) {
  using L = CommandLine;
  // Besides the limits, the table fixes how repeated and opposed flags combine: the later one
  // wins, so --seed 1 --seed 2 gives 2 and --fullscreen --windowed ends up windowed. Repeating the
  // same mode, as with --headless twice, is no conflict.
  const std::vector<Accepted> cases = {
      {{},
       [](const L& l) {
         EXPECT_EQ(l.mode, L::kWindow);
         // No seed has to stay distinct from seed 0, which the next case accepts as a real value.
         EXPECT_FALSE(l.seed);
         EXPECT_EQ(l.width, 1280);
         EXPECT_EQ(l.height, 720);
         EXPECT_FALSE(l.dataDir);
       }},
      {{"--seed", "0"}, [](const L& l) { EXPECT_EQ(l.seed, 0u); }},
      {{"--seed", "18446744073709551615"},
       [](const L& l) { EXPECT_EQ(l.seed, 18446744073709551615u); }},
      {{"--seed", "007"}, [](const L& l) { EXPECT_EQ(l.seed, 7u); }},
      {{"--seed", "1", "--seed", "2"}, [](const L& l) { EXPECT_EQ(l.seed, 2u); }},
      {{"--width", "160", "--height", "16384", "--fullscreen", "--frames", "1000000000"},
       [](const L& l) {
         EXPECT_EQ(l.width, 160);
         EXPECT_EQ(l.height, 16384);
         EXPECT_TRUE(l.fullscreen);
         EXPECT_EQ(l.frames, 1'000'000'000u);
       }},
      {{"--fullscreen", "--windowed"}, [](const L& l) { EXPECT_FALSE(l.fullscreen); }},
      {{"--gles"}, [](const L& l) { EXPECT_TRUE(l.gles); }},
      {{}, [](const L& l) { EXPECT_FALSE(l.fps); }},
      {{"--fps"}, [](const L& l) { EXPECT_TRUE(l.fps); }},
      {{"--data-dir", "d", "--verbose"},
       [](const L& l) {
         EXPECT_EQ(l.dataDir, std::filesystem::path("d"));
         EXPECT_TRUE(l.verbose);
       }},
      {{"--headless", "--save", "--seed", "5", "--data-dir", "/tmp/x", "--verbose"},
       [](const L& l) {
         EXPECT_EQ(l.mode, L::kHeadless);
         EXPECT_TRUE(l.save);
         EXPECT_EQ(l.seed, 5u);
         EXPECT_EQ(l.dataDir, std::filesystem::path("/tmp/x"));
       }},
      {{"--save", "--headless", "--headless"}, [](const L& l) { EXPECT_EQ(l.mode, L::kHeadless); }},
      {{"--speed", "0", "--turns", "10", "--list", "--simulate", "1000000000", "--seed", "9"},
       [](const L& l) {
         // The mode comes after its flags here, so whether --speed, --turns and --list fit can't
         // be settled until the mode is known.
         EXPECT_EQ(l.mode, L::kSimulate);
         EXPECT_EQ(l.simulate, 1'000'000'000);
         // Speed 0 is a valid choice and must not read as unset; the following case checks that
         // leaving the flag out gives an empty value.
         EXPECT_EQ(l.speed, 0);
         EXPECT_EQ(l.turns, 10);
         EXPECT_TRUE(l.list);
         EXPECT_EQ(l.seed, 9u);
       }},
      {{"--simulate", "1"},
       [](const L& l) {
         EXPECT_EQ(l.simulate, 1);
         EXPECT_FALSE(l.speed);
         EXPECT_FALSE(l.turns);
       }},
      {{"--simulate", "50", "--speed", "all", "--turns", "all", "--plot", "f.png", "--csv",
        "f.csv"},
       [](const L& l) {
         // The word all sets a separate flag and leaves the number empty, so code reading speed
         // has to look at everySpeed as well.
         EXPECT_TRUE(l.everySpeed);
         EXPECT_TRUE(l.everyTurns);
         EXPECT_FALSE(l.speed);
         EXPECT_EQ(l.plot, std::filesystem::path("f.png"));
         EXPECT_EQ(l.csv, std::filesystem::path("f.csv"));
       }},
      {{"--watch-draw", ACode(), "--exit", "--height", "2340"},
       [](const L& l) {
         EXPECT_EQ(l.mode, L::kWatchDraw);
         EXPECT_EQ(l.watchDraw, ACode());
         EXPECT_TRUE(l.exitAfter);
         EXPECT_EQ(l.height, 2340);
         // Without --fast-forward the factor is 1, the lowest value the flag accepts.
         EXPECT_EQ(l.fastForward, 1);
       }},
      {{"--watch-draw", ACode(), "--fast-forward", "20"},
       [](const L& l) { EXPECT_EQ(l.fastForward, 20); }},
      {{"--watch", "77", "--exit", "--speed", "4", "--turns", "2", "--width", "640"},
       [](const L& l) {
         EXPECT_EQ(l.mode, L::kWatch);
         EXPECT_EQ(l.watch, 77u);
         EXPECT_TRUE(l.exitAfter);
         EXPECT_EQ(l.speed, 4);
         EXPECT_EQ(l.turns, 2);
         EXPECT_EQ(l.width, 640);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.args));
    const auto line = ParseLine(c.args);
    EXPECT_FALSE(line.exitCode.has_value()) << line.error;
    EXPECT_TRUE(line.error.empty());
    // The expectations above don't stop the test, so this runs even for a line that was wrongly
    // refused. The checks should therefore compare optional fields directly rather than
    // dereference them.
    c.check(line);
  }
}

TEST(CommandLine, HelpListsEveryFlagAndTheKeysThenEndsWithStatusZero) {
  // Help has to win over the mode before it and the unknown flag after it, which alone would end
  // with status 2.
  const auto help = ParseLine({"--headless", "--help", "--bogus"});
  ASSERT_EQ(help.exitCode, 0);
  // The entries include the value names, such as --width W, and lines that are not flags, such as
  // the keys and exit status 3. Rewording the help text means updating them here; a new flag is
  // not covered until it is added.
  for (const char* flag : {"--headless",
                           "--save",
                           "--windowed",
                           "--fullscreen",
                           "--gles",
                           "--width W",
                           "--height H",
                           "--frames N",
                           "--fps",
                           "--data-dir DIR",
                           "--seed N",
                           "--simulate N",
                           "--speed L",
                           "--turns T",
                           "--list",
                           "--watch SEED",
                           "--watch-draw CODE",
                           "the automatic draw of seed SEED",
                           "--exit",
                           "--fast-forward N",
                           "--history",
                           "--csv FILE",
                           "--plot FILE",
                           "--verbose",
                           "--help",
                           "--version",
                           "Keys in the window:",
                           "Ctrl+Q",
                           "3 progress could not be saved"})
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
  EXPECT_TRUE(help.error.empty());

  const auto version = ParseLine({"--version"});
  ASSERT_EQ(version.exitCode, 0);
  // Checks the start alone, so the test needs no change when the version number does.
  EXPECT_EQ(version.output.rfind("bombo ", 0), 0u);
}

TEST(CommandLine, AnUnknownFlagShowsTheUsage) {
  const auto line = ParseLine({"--sead", "5"});
  ASSERT_EQ(line.exitCode, 2);
  // The usage goes to the error text, not to output, since the status is 2.
  EXPECT_NE(line.error.find("Usage: bombo"), std::string::npos);
}

TEST(CommandLine, ParsesArgvWithoutTheProgramName) {
  const char* argv[] = {"bombo", "--simulate", "3"};
  // The count includes the program name, which is skipped: of the three entries, two are parsed.
  const auto line = CommandLine::Parse(3, argv);
  EXPECT_EQ(line.mode, CommandLine::kSimulate);
  EXPECT_EQ(line.simulate, 3);
  // With a count of 0 there is not even a name to skip. The parser has to go by the count, not the
  // array, and treat it as an empty command line, which runs.
  EXPECT_FALSE(CommandLine::Parse(0, argv).exitCode);
}

}  // namespace
}  // namespace bombo
