#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"

namespace bombo {
namespace {

// An X display number no server answers on: no socket and no lock file for it.
std::string UnservedDisplay() {
  for (int n = 937;; ++n) {
    const auto number = std::to_string(n);
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + number) &&
        !std::filesystem::exists("/tmp/.X" + number + "-lock"))
      return ":" + number;
  }
}

struct Run {
  int status = -1;
  std::string out, err;
};

// The game run with `environment` in place of the display's variables; stopped after a minute
// (status 124) if it never ends.
Run RunBombo(const std::string& environment, const std::string& arguments,
             const test::TempDir& dir) {
  const auto outFile = dir / "stdout", errFile = dir / "stderr";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                              environment + " SDL_AUDIODRIVER=dummy timeout 60 '" +
                              BOMBO_EXECUTABLE + "' " + arguments + " >'" + outFile.string() +
                              "' 2>'" + errFile.string() + "'";
  Run run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  for (auto [file, text] : {std::pair{outFile, &run.out}, std::pair{errFile, &run.err}}) {
    std::ifstream in(file);
    std::ostringstream read;
    read << in.rdbuf();
    *text = read.str();
  }
  return run;
}

// A display the environment names that does not answer (no X server on DISPLAY, a bogus
// WAYLAND_DISPLAY): every way of opening a window says so and exits 2, rather than draw into an
// invisible window of SDL's own until it is killed.
TEST(NoDisplay, AWindowOnADisplayThatDoesNotAnswerSaysSoAndExits2) {
  test::TempDir dir;
  const std::string data = "--data-dir '" + (dir / "data").string() + "'";
  // A kept draw to watch again, by the code the match printed.
  const auto match = RunBombo("", "--headless --save " + data, dir);
  ASSERT_EQ(match.status, 0);
  const auto at = match.out.find("Draw code: ");
  ASSERT_NE(at, std::string::npos) << match.out;
  const auto from = at + std::string("Draw code: ").size();
  const std::string code = match.out.substr(from, match.out.find('\n', from) - from);
  const std::string x11 = "DISPLAY=" + UnservedDisplay();
  for (const std::string& environment : {x11, std::string("WAYLAND_DISPLAY=bombo-no-such-display"),
                                         x11 + " WAYLAND_DISPLAY=bombo-no-such-display"})
    for (const std::string& arguments : {std::string("--watch 1"), "--watch-draw " + code, data}) {
      SCOPED_TRACE(environment + " bombo " + arguments);
      const auto run = RunBombo(environment, arguments, dir);
      EXPECT_EQ(run.status, 2) << run.err;
      EXPECT_NE(run.err.find("bombo: cannot open a window on the display it was given (" +
                             environment + "): no display server answers there\n"),
                std::string::npos)
          << run.err;
    }
}

}  // namespace
}  // namespace bombo
