#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JuegoGame.h"
#include "TempDir.h"
#include "core/DrawHistory.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "scenes/DrawReplay.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"

namespace bombo {
namespace {

using test::JuegoGame;

// A press of a button once `until` holds (at once without it) and `wait` game seconds more.
struct Press {
  std::function<bool(JuegoGame&)> until;
  double wait;
  std::string button;
};

// A draw played as an impatient player plays it: its turns setting, and presses at awkward
// moments (during the stirring hold, the pull, the lift, the round change).
struct Script {
  std::uint64_t seed;
  int turns;
  std::vector<Press> presses;
};

std::function<bool(JuegoGame&)> Taken(int balls) {
  return [balls](JuegoGame& g) { return g.saca().CuentaBolas >= balls; };
}
std::function<bool(JuegoGame&)> Racked(int balls) {
  return [balls](JuegoGame& g) { return g.Racked() >= balls; };
}
std::function<bool(JuegoGame&)> Pulling(int ball) {
  return [ball](JuegoGame& g) { return g.saca().CuentaBolas == ball && g.saca().bolaMueve; };
}

const std::vector<Script>& Scripts() {
  static const std::vector<Script> scripts = {
      {11,
       0,
       {{{}, 0.0, "BtnManual"},  // held for the stirring
        {Racked(1), 0.0, "BtnAuto"},
        {Pulling(3), 0.0, "BtnAutoOff"},
        {{}, 0.4, "BtnSpeed"},
        {Racked(3), 0.1, "BtnManual"},
        {Racked(4), 0.0, "BtnAuto"},
        {Taken(8), 0.3, "BtnSpeed"}}},
      {12,
       3,
       {{{}, 0.0, "BtnManual"},
        {{}, 0.5, "BtnVueltas"},  // 3 to 4 while the paddles count
        {Racked(1), 0.0, "BtnAuto"},
        {Taken(2), 0.0, "BtnSpeed"},
        {{}, 0.1, "BtnSpeed"},
        {Taken(6), 0.2, "BtnVueltas"}}},
      {13,
       10,
       {{{}, 0.0, "BtnManual"},
        {{}, 0.3, "BtnVueltas"},  // 10 to 0 with the request waiting
        {Racked(1), 0.0, "BtnAuto"},
        {Taken(5), 0.0, "BtnVueltas"},
        {Taken(9), 0.5, "BtnAutoOff"},
        {{}, 1.0, "BtnAuto"}}},
      {14,
       0,
       {{{}, 0.0, "BtnAuto"},
        {{}, 0.5, "BtnAutoOff"},  // during the hold
        {{}, 0.2, "BtnManual"},
        {Racked(1), 0.0, "BtnVueltas"},
        {{}, 0.0, "BtnAuto"},
        {Pulling(7), 0.0, "BtnSpeed"}}},
      {15,
       1,
       {{{}, 0.0, "BtnAuto"},
        {Taken(1), 0.3, "BtnSpeed"},  // during the lift
        {Taken(8), 0.5, "BtnAutoOff"},
        {Racked(8), 5.5, "BtnAuto"},  // as the second round begins
        {Taken(10), 0.0, "BtnVueltas"}}},
  };
  return scripts;
}

// Plays the script on the game scene of a store in `dir` that keeps its draws, to the draw kept.
void PlayAndKeep(const Script& script, const std::filesystem::path& dir) {
  SCOPED_TRACE("seed " + std::to_string(script.seed));
  std::unique_ptr<DrawHistory> history;
  test::JuegoSetup setup;
  setup.seed = script.seed;
  setup.turns = script.turns;
  setup.dataDir = dir;
  setup.beforeLoad = [&](test::TestGame& t) {
    history = DrawHistory::Open(dir, t.log);
    t.game.KeepHistory(history.get());
  };
  const long before = [&] {
    Log log;
    auto existing = DrawHistory::Open(dir, log);
    return existing ? existing->Size() : 0L;
  }();
  auto g = std::make_unique<JuegoGame>(setup);
  g->StartMatch();
  for (int n : {3, 8, 14, 19, 22}) g->Press("Boleto/" + std::to_string(n));
  auto usable = [&](const std::string& button) {
    return g->Shown(button) && g->Button(button).Interactable();
  };
  for (const auto& press : script.presses) {
    if (press.until) g->Until([&] { return press.until(*g); }, 300.0, press.button.c_str());
    g->driver.RunFor(press.wait);
    g->Until([&] { return usable(press.button); }, 60.0, press.button.c_str());
    EXPECT_TRUE(g->Press(press.button)) << press.button;
  }
  // On to the end in the automatic mode, whatever the last press left.
  g->Until([&] { return g->Racked() == 15 || g->Press("BtnAuto"); }, 300.0, "the automatic mode");
  g->Until([&] { return history && history->Size() == before + 1; }, 400.0, "the draw kept");
  g.reset();
}

struct Kept {
  FinishedDraw draw;
  std::string replayed;  // "draw N: ..." as the headless replay prints it
};

TEST(Replay, FiveDrawsWithAwkwardPressesPlayAgainFromTheStoreHeadlessAndInTheWindow) {
  test::TempDir dir;
  for (const auto& script : Scripts()) PlayAndKeep(script, dir.path());
  ASSERT_FALSE(HasFailure());

  Log log;
  auto history = DrawHistory::Open(dir.path(), log);
  ASSERT_TRUE(history);
  std::vector<FinishedDraw> kept = history->Last(5);
  ASSERT_EQ(kept.size(), 5u);
  for (const auto& draw : kept) {
    SCOPED_TRACE("draw " + std::to_string(draw.seed));
    ASSERT_TRUE(draw.presses.has_value());
    EXPECT_GE(draw.presses->size(), 5u);
    // Headless, on a store of its own.
    Prefs prefs(log);
    DrawReplay::Prepare(prefs, draw);
    Game game(log, prefs, draw.seed);
    AddScenes(game);
    game.LoadScene(kJuego);
    HeadlessDriver driver(game);
    const auto result = DrawReplay(game, driver, draw).Play();
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.draw, draw.numbers);
    EXPECT_TRUE(result.refused.empty()) << result.refused.front();
  }

  // In the window, at two sizes (so at two frame rates under the software renderer), all at once,
  // each on a virtual display of its own.
  const std::string bombo = BOMBO_EXECUTABLE, xvfb = BOMBO_UNDER_XVFB;
  std::vector<std::pair<std::string, std::string>> runs;  // the expected line, the output file
  std::string commands;
  for (const auto& draw : kept)
    for (const char* size : {"--width 640 --height 360", "--width 1280 --height 720"}) {
      const auto out =
          dir / ("watch-" + std::to_string(draw.seed) + "-" + std::to_string(runs.size()));
      commands += "SDL_AUDIODRIVER=dummy '" + xvfb + "' '" + bombo + "' --watch-draw " +
                  std::to_string(draw.seed) + " --exit " + size + " --data-dir '" +
                  dir.path().string() + "' > '" + out.string() + "' 2>/dev/null & ";
      runs.emplace_back(DrawReplay::Listed(draw.seed, draw.numbers), out.string());
    }
  commands += "wait";
  const auto stamp = std::filesystem::last_write_time(dir / "prefs.sqlite3");
  ASSERT_EQ(std::system(commands.c_str()), 0);
  for (const auto& [expected, file] : runs) {
    std::FILE* in = std::fopen(file.c_str(), "r");
    ASSERT_NE(in, nullptr) << file;
    char line[256] = {};
    std::string printed;
    while (std::fgets(line, sizeof line, in)) printed += line;
    std::fclose(in);
    EXPECT_EQ(printed, expected + "\n") << file;
  }
  // A replay writes nothing.
  EXPECT_EQ(std::filesystem::last_write_time(dir / "prefs.sqlite3"), stamp);
  EXPECT_EQ(history->Size(), 5);
}

}  // namespace
}  // namespace bombo
