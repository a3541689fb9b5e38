#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "JuegoGame.h"
#include "TempDir.h"
#include "core/DrawCode.h"
#include "core/DrawHistory.h"
#include "core/Keys.h"
#include "core/Log.h"
#include "core/PinnedDraws.h"
#include "core/Prefs.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Game.h"
#include "play/AutoMatch.h"
#include "play/DrawReplay.h"
#include "presentation/Etiquetas.h"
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

// A match before the kept draw on the same scene, left by a restart (the restart button, or the
// new-match control of a match that ended) at an awkward moment: during the lift, the chute, the
// stirring hold or the round change. `glide` is pressed while the camera heads home.
struct Earlier {
  bool freeMode;
  std::vector<Press> presses;
  std::function<bool(JuegoGame&)> restartAt;
  double wait;
  std::vector<std::string> glide;
};

// A draw played as an impatient player plays it: its turns setting, and presses at awkward
// moments (during the stirring hold, the pull, the lift, the round change); with `earlier`
// matches, it begins after as many restarts. `randomTicket` marks it with that random ticket
// and stakes points on it instead of the free mode. `kept`: the draws its store keeps, the
// earlier matches that ended among them.
struct Script {
  std::uint64_t seed;
  int turns;
  std::vector<Press> presses;
  std::vector<Earlier> earlier = {};
  int randomTicket = 0;
  int kept = 1;
};

// Named by its seed where a test names its script.
void PrintTo(const Script& script, std::ostream* out) {
  *out << "seed " << script.seed;
}

std::function<bool(JuegoGame&)> Taken(int balls) {
  return [balls](JuegoGame& g) { return g.saca().CuentaBolas >= balls; };
}
std::function<bool(JuegoGame&)> Racked(int balls) {
  return [balls](JuegoGame& g) { return g.Racked() >= balls; };
}
std::function<bool(JuegoGame&)> Pulling(int ball) {
  return [ball](JuegoGame& g) { return g.saca().CuentaBolas == ball && g.saca().bolaMueve; };
}
// Ball `ball` taken and released from the nozzle, on its way down to the rack.
std::function<bool(JuegoGame&)> Chuting(int ball) {
  return [ball](JuegoGame& g) {
    const SceneObject* held = g.saca().bola.Get();
    return g.saca().CuentaBolas == ball && held && held->Tag() == "bola" && held->Body() &&
           !held->Body()->IsKinematic();
  };
}
std::function<bool(JuegoGame&)> Shown(std::string button) {
  return [button](JuegoGame& g) { return g.Shown(button); };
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

// Presses each of `presses` as it falls due, once its button takes presses.
void PressAll(JuegoGame& g, const std::vector<Press>& presses) {
  auto usable = [&](const std::string& button) {
    return g.Shown(button) && g.Button(button).Interactable();
  };
  for (const auto& press : presses) {
    if (press.until) g.Until([&] { return press.until(g); }, 300.0, press.button.c_str());
    g.driver.RunFor(press.wait);
    g.Until([&] { return usable(press.button); }, 60.0, press.button.c_str());
    EXPECT_TRUE(g.Press(press.button)) << press.button;
  }
}

// A random ticket of `marks` numbers, staked.
void StakeRandomTicket(JuegoGame& g, int marks) {
  EXPECT_TRUE(g.Press("Boleto/BtnAlePadre/BtnAle" + std::to_string(marks)));
  g.Until([&] { return g.boleto().counApuesta == marks; }, 30.0, "the random ticket");
  EXPECT_TRUE(g.Press("Boleto/BtnJugar"));
}

// Plays a match and leaves it by a restart where `earlier` says.
void PlayAndRestart(JuegoGame& g, const Earlier& earlier) {
  g.StartMatch(earlier.freeMode);
  if (!earlier.freeMode) StakeRandomTicket(g, 15);
  PressAll(g, earlier.presses);
  g.Until([&] { return earlier.restartAt(g); }, 900.0, "the moment to restart");

  g.driver.RunFor(earlier.wait);
  std::string restart = "BtnReinicio";
  for (const char* ended : {"BtnNuevoJuego", "BtnGameOver"})
    if (g.Shown(ended)) restart = ended;
  g.prefs->SetInt("Publicidad", 2);  // the advert was shown
  ASSERT_TRUE(g.Press(restart)) << restart;
  for (const auto& button : earlier.glide) EXPECT_TRUE(g.Press(button)) << button;
  g.Until([&] { return g.Shown("BtnPlay"); }, 60.0, "Play after the restart");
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
  for (std::size_t i = 0; i < script.earlier.size(); ++i) {
    SCOPED_TRACE("earlier match " + std::to_string(i + 1));
    PlayAndRestart(*g, script.earlier[i]);
    if (::testing::Test::HasFatalFailure()) return;
  }
  const std::uint64_t seed = g->game.DrawSeed();
  g->StartMatch(script.randomTicket == 0);
  if (script.randomTicket) {
    StakeRandomTicket(*g, script.randomTicket);
  } else {
    for (int n : {3, 8, 14, 19, 22}) g->Press("Boleto/" + std::to_string(n));
  }
  PressAll(*g, script.presses);
  // On to the end in the automatic mode, whatever the last press left.
  g->Until([&] { return g->Racked() == 15 || g->Press("BtnAuto"); }, 300.0, "the automatic mode");
  g->Until([&] { return history && history->Size() > before && history->Last(1)[0].seed == seed; },
           400.0, "the draw kept");
  g.reset();
}

// The game of a kept draw's replay, headless, on a store of its own, on the game scene.
struct ReplayGame {
  ReplayGame(Log& log, const FinishedDraw& draw) : prefs(log) {
    DrawReplay::Prepare(prefs, draw);
    game = std::make_unique<Game>(log, prefs, draw.seed);
    AddScenes(*game);
    game->LoadScene(kJuego);
    driver = std::make_unique<HeadlessDriver>(*game);
  }
  Prefs prefs;
  std::unique_ptr<Game> game;
  std::unique_ptr<HeadlessDriver> driver;
};

// Where a kept draw is played again: headless, or in the window at one of two sizes (so at two
// frame rates under the software renderer), fast-forwarded (kFastForward game frames to each frame
// drawn, so that a draw of ten turns a ball is watched in seconds, not minutes).
enum class Where { Headless, SmallWindow, LargeWindow };
constexpr const char* kFastForward = "10";

// Every draw the store in `dir` keeps (`count` of them, each with its presses) plays again from
// the store `where` asked, the same fifteen numbers in order (in the window, only the one
// `windowed` counts back from the last, when given); and a replay writes nothing.
void ExpectEveryKeptDrawPlaysAgain(const test::TempDir& dir, int count, Where where,
                                   int windowed = -1) {
  Log log;
  auto history = DrawHistory::Open(dir.path(), log);
  ASSERT_TRUE(history);
  std::vector<FinishedDraw> kept = history->Last(count + 1);
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(count));
  for (const auto& draw : kept) {
    SCOPED_TRACE("draw " + std::to_string(draw.seed));
    ASSERT_TRUE(draw.presses.has_value());
    EXPECT_GE(draw.presses->size(), 2u);
  }
  if (where == Where::Headless) {
    for (const auto& draw : kept) {
      SCOPED_TRACE("draw " + std::to_string(draw.seed));
      ReplayGame replay(log, draw);
      const auto result = DrawReplay(*replay.game, *replay.driver, draw).Play();
      EXPECT_TRUE(result.finished);
      EXPECT_EQ(result.draw, draw.numbers);
      EXPECT_TRUE(result.refused.empty()) << result.refused.front();
    }
    return;
  }

  // In the window, every kept draw at once, each on a virtual display of its own.
  const std::string bombo = BOMBO_EXECUTABLE, xvfb = BOMBO_UNDER_XVFB;
  const char* size =
      where == Where::SmallWindow ? "--width 640 --height 360" : "--width 1280 --height 720";
  std::vector<std::pair<std::string, std::string>> runs;  // the expected line, the output file
  std::string commands;
  if (windowed >= 0) kept = {kept.at(static_cast<std::size_t>(windowed))};
  for (const auto& draw : kept) {
    const auto out = dir / ("watch-" + std::to_string(draw.seed));
    // By its code, as the final ticket and the history show it.
    const auto code = DrawCode::Of(draw);
    ASSERT_TRUE(code);
    commands += "SDL_AUDIODRIVER=dummy '" + xvfb + "' '" + bombo + "' --watch-draw '" + *code +
                "' --exit --fast-forward " + kFastForward + " " + size + " > '" + out.string() +
                "' 2>/dev/null & ";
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
  EXPECT_EQ(history->Size(), count);
}

// Draws begun by one, two and three restarts, each earlier match left at an awkward moment; the
// earlier matches that ended are kept too, and play again as well.
const std::vector<Script>& ScriptsAfterRestarts() {
  static const std::vector<Script> scripts = {
      {21,
       0,
       {{{}, 0.0, "BtnManual"},  // held for the stirring
        {Racked(1), 0.0, "BtnAuto"},
        {Pulling(4), 0.0, "BtnAutoOff"},
        {{}, 0.3, "BtnSpeed"},
        {Racked(4), 0.2, "BtnManual"},
        {Taken(5), 0.0, "BtnVueltas"},
        {{}, 0.5, "BtnAuto"}},
       {{true, {{{}, 0.0, "BtnAuto"}}, Taken(2), 0.4, {}}}},  // restarted during the lift
      {22,
       3,
       {{{}, 0.0, "BtnManual"},
        {{}, 0.4, "BtnVueltas"},  // 4 to 5 while the paddles count
        {Racked(1), 0.0, "BtnAuto"},
        {Taken(3), 0.0, "BtnSpeed"},
        {Racked(8), 4.0, "BtnSpeed"}},                                    // the round change
       {{true, {{{}, 0.0, "BtnManual"}}, Shown("BtnReinicio"), 0.5, {}},  // in the stirring hold
        {true,
         {{{}, 0.0, "BtnAuto"}},
         Racked(8),
         3.5,  // the trapdoor opened, the second round still to come
         {"BtnVueltas"}}}},
      {23,
       10,
       {{{}, 0.0, "BtnManual"},
        {{}, 0.3, "BtnVueltas"},  // 10 to 0 with the request waiting
        {Racked(1), 0.0, "BtnAuto"},
        {Taken(4), 0.0, "BtnVueltas"},
        {Taken(7), 0.5, "BtnAutoOff"},
        {{}, 1.0, "BtnAuto"}},
       {// A match played to its end, left as its statistics are revealed.
        {true, {{{}, 0.0, "BtnAuto"}}, Racked(15), 6.0, {}},
        {true,
         {{{}, 0.0, "BtnAuto"}},
         Chuting(5),
         0.0,
         {}},  // the ball on its way down
               // The turns taken to 0 while the camera heads home set the paddles turning.
        {true, {{{}, 0.0, "BtnAuto"}}, Taken(1), 0.5, {"BtnVueltas"}}},
       17,
       2},  // the draw and the earlier match that ended
  };
  return scripts;
}

// Each script on a store of its own, and each place it plays again (in the window each draw it
// keeps) in a test of its own, so that ctest runs them side by side.
struct KeptCase {
  Script script;
  Where where;
  int draw = -1;  // in the window: which kept draw, counted back from the last
};

void PrintTo(const KeptCase& c, std::ostream* out) {
  PrintTo(c.script, out);
}

class KeptDraw : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptDraw, PlaysAgainFromTheStore) {
  const KeptCase& c = GetParam();
  test::TempDir dir;
  PlayAndKeep(c.script, dir.path());
  ASSERT_FALSE(HasFailure());
  ExpectEveryKeptDrawPlaysAgain(dir, c.script.kept, c.where, c.draw);
}

std::vector<KeptCase> Everywhere(const std::vector<Script>& scripts) {
  std::vector<KeptCase> cases;
  for (const Script& script : scripts) {
    cases.push_back({script, Where::Headless});
    for (Where where : {Where::SmallWindow, Where::LargeWindow})
      for (int draw = 0; draw < script.kept; ++draw) cases.push_back({script, where, draw});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<KeptCase>& info) {
  const KeptCase& c = info.param;
  std::string name = "Seed" + std::to_string(c.script.seed);
  if (c.draw > 0) name += "Draw" + std::to_string(c.draw + 1) + "Back";
  return name + (c.where == Where::Headless      ? "Headless"
                 : c.where == Where::SmallWindow ? "InAWindowOf640x360"
                                                 : "InAWindowOf1280x720");
}

INSTANTIATE_TEST_SUITE_P(AwkwardPresses, KeptDraw, ::testing::ValuesIn(Everywhere(Scripts())),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(BegunByRestarts, KeptDraw,
                         ::testing::ValuesIn(Everywhere(ScriptsAfterRestarts())), CaseName);

TEST(Replay, AReplayOverThePlayersGameSoundsWithThePlayersSettingsAndDevice) {
  test::TempDir dir;
  PlayAndKeep(Scripts().front(), dir.path());
  ASSERT_FALSE(HasFailure());
  Log log;
  auto history = DrawHistory::Open(dir.path(), log);
  ASSERT_TRUE(history);
  const FinishedDraw kept = history->Last(1).front();

  // The player's game: French, voices and effects on at half volume, on a device of its own.
  Prefs player(log);
  player.SetInt(keys::IdiomaSelec, 2);
  player.SetFloat(keys::VolumenTotal, 1.0f);
  player.SetFloat(keys::VolumenAudio, 0.5f);
  player.SetFloat(keys::VolumenFx, 0.5f);
  player.SetInt(keys::VolumenIni, 1);
  auto owned = std::make_unique<SilentAudioBackend>();
  SilentAudioBackend& device = *owned;
  Game playerGame(log, player, 99, std::move(owned));
  playerGame.Audio().Pause(true);

  Prefs prefs(log);
  DrawReplay::TakeSettings(prefs, player);
  DrawReplay::Prepare(prefs, kept);
  Game game(log, prefs, kept.seed);
  game.Audio().SwapBackend(playerGame.Audio().SwapBackend(nullptr));
  for (const char* clip : {"sfx/bola", "sfx/palas", "sfx/bombo", "sfx/tapa"})
    game.Audio().AddClip(clip, AudioClip::Silent(clip, 0.3));
  for (int n = 1; n <= 25; ++n)
    for (int language = 0; language < 4; ++language) {
      const std::string clip = std::to_string(language) + "/" + std::to_string(n);
      game.Audio().AddClip(clip, AudioClip::Silent(clip, 0.5));
    }
  AddScenes(game);
  game.LoadScene(kJuego);
  HeadlessDriver driver(game);
  const std::size_t before = device.StartCount();
  const auto result = DrawReplay(game, driver, kept).Play();
  ASSERT_EQ(result.draw, kept.numbers);
  EXPECT_FALSE(device.Paused()) << "the replay's sound waits behind the player's pause";
  EXPECT_GT(device.StartCount(), before + 15) << "nothing of the replay reached the device";

  std::vector<int> spoken;
  int knocks = 0;
  for (const auto& played : game.Audio().Played()) {
    if (played.volume <= 0.0f) continue;
    knocks += played.clip == "sfx/bola";
    if (played.clip.starts_with("2/")) spoken.push_back(std::stoi(played.clip.substr(2)));
    EXPECT_FALSE(played.clip.starts_with("0/")) << played.clip << " in another language";
  }
  EXPECT_EQ(spoken, kept.numbers) << "each number spoken in French as it is taken";
  EXPECT_GT(knocks, 0) << "the balls knock";

  // Back to the player's game, paused as it was; the replay goes on silently.
  playerGame.Audio().SwapBackend(game.Audio().SwapBackend(nullptr));
  EXPECT_TRUE(device.Paused());
  EXPECT_TRUE(device.Voices().empty()) << "the replay's sounds are left sounding";
}

// The output and exit status of a command.
std::pair<std::string, int> RunCommand(const std::string& command) {
  std::string out;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {"", -1};
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  const int status = pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// A draw kept under other physics (another fingerprint) is never played as another draw: its
// replay says so and presses nothing, in the game, headless and from its code on the command
// line. A draw kept before draws carried their physics plays again only if it still draws its
// fifteen numbers.
TEST(Replay, ADrawOfOtherPhysicsSaysSoAndPlaysNothingElse) {
  Log log;
  FinishedDraw kept;
  {
    Prefs prefs(log);
    Game game(log, prefs, 5);
    AddScenes(game);
    game.LoadScene(kJuego);
    HeadlessDriver driver(game);
    const auto played = AutoMatch(game, driver).Play();
    ASSERT_TRUE(played.finished);
    kept.seed = 5;
    kept.speed = 2;
    kept.numbers = played.draw;
    kept.marks = played.ticket;
    kept.presses = game.DrawPresses();
    kept.physics = PinnedDraws::Fingerprint();
  }
  EXPECT_EQ(DrawReplay::WhyNot(kept), std::nullopt);
  FinishedDraw unknown = kept;  // kept before draws carried their physics
  unknown.physics.reset();
  EXPECT_EQ(DrawReplay::WhyNot(unknown), std::nullopt);
  std::swap(unknown.numbers[0], unknown.numbers[1]);  // drawn by the physics of another version
  EXPECT_EQ(DrawReplay::WhyNot(unknown), DrawReplay::kOtherPhysics);
  FinishedDraw other = kept;
  other.physics = "00000000" + PinnedDraws::Fingerprint().substr(8);
  if (DrawCode::Tag(*other.physics) == DrawCode::Tag(PinnedDraws::Fingerprint()))
    other.physics = "ffffffff" + PinnedDraws::Fingerprint().substr(8);
  EXPECT_EQ(DrawReplay::WhyNot(other), DrawReplay::kOtherPhysics);
  EXPECT_FALSE(DrawReplay::Replayable(other));

  // In the game: the notice says so, and the machine stands still under it.
  ReplayGame replay(log, other);
  DrawReplay refused(*replay.game, other, {}, {}, DrawReplay::WhyNot(other));
  replay.driver->RunFor(90.0);
  EXPECT_FALSE(refused.Finished());
  EXPECT_TRUE(refused.Outcome().draw.empty());
  EXPECT_TRUE(replay.game->DrawPresses().empty());
  const SceneObject* caption = replay.game->CurrentScene()->Find("Canvas/Repeticion/Aviso/Text");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->Ui()->Text(), Etiquetas::Texto(Etiqueta::OtraFisica, 0));

  // From its code: said on stderr, nothing played, nothing printed.
  const std::string bombo = BOMBO_EXECUTABLE;
  const auto [said, status] =
      RunCommand("'" + bombo + "' --watch-draw '" + *DrawCode::Of(other) + "' --exit 2>&1");
  EXPECT_EQ(status, 1);
  EXPECT_NE(said.find("cannot be watched again here: it was drawn by other physics"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("draw 5:"), std::string::npos) << said;
}

}  // namespace
}  // namespace bombo
