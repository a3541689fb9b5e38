#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <string>
#include <vector>

#include "ShellGame.h"
#include "TempDir.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/CameraView.h"
#include "platform/scene/Visual.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/UiInput.h"
#include "scenes/JuegoScene.h"
#include "scenes/Measures.h"
#include "scenes/TituloScene.h"
#include "shell/Inicio.h"

namespace bombo {
namespace {

using test::ShellGame;
using test::TempDir;

// Records what the title asks the system to open, and answers as told.
class RecordingOpener : public UrlOpener {
 public:
  RecordingOpener(std::vector<std::string>& opened, bool answer)
      : opened_(opened), answer_(answer) {}
  bool Open(const std::string& address) override {
    opened_.push_back(address);
    return answer_;
  }

 private:
  std::vector<std::string>& opened_;
  bool answer_;
};

constexpr const char* kPromoted = "https://example.org/otro-juego";

struct Titulo : ShellGame {
  explicit Titulo(const TempDir& dir, const std::string& settings = "", std::uint64_t seed = 1)
      : ShellGame(dir, settings, kTitulo, seed) {
    // The title's sounds, as silent clips of a length: what plays is recorded.
    inicio().Object().Audio()->SetClip(
        game.Audio().AddClip("sfx/intro", AudioClip::Silent("", 0.8)));
    const auto lid = game.Audio().AddClip("sfx/tapa", AudioClip::Silent("", 0.2));
    for (SceneObject* tapa : inicio().tapas) tapa->Parent()->Audio()->SetClip(lid);
    inicio().abridor = std::make_unique<RecordingOpener>(opened, true);
  }
  Inicio& inicio() { return Get<Inicio>("Inicio"); }
  int Played(const std::string& clip) {
    int count = 0;
    for (const auto& played : game.Audio().Played()) count += played.clip == clip;
    return count;
  }
  // Runs until the intro shows Play.
  double UntilPlay() {
    Until([&] { return Shown("Canvas/BtnPlay"); }, 30.0, "Play");
    return game.Clock().Now();
  }

  std::vector<std::string> opened;
};

TEST(Titulo, TheFirstLaunchWritesTheSoundDefaultsAndTheNextKeepsThePlayersSettings) {
  TempDir dir;
  {
    Titulo first(dir);
    EXPECT_EQ(first.prefs->GetInt("VolumenIni"), 1);
    EXPECT_EQ(first.prefs->GetFloat("VolumenAudio"), 0.5f);
    EXPECT_EQ(first.prefs->GetFloat("VolumenFx"), 0.5f);
    EXPECT_EQ(first.prefs->GetFloat("VolumenTotal"), 1.0f);
    EXPECT_EQ(first.game.Audio().MasterVolume(), 1.0f);
    EXPECT_EQ(first.game.Clock().Scale(), 2.0f);
    // The exit button stays hidden for the whole first visit, though the intro ends.
    EXPECT_FALSE(first.Shown("Canvas/BtnExit"));
    first.UntilPlay();
    EXPECT_EQ(first.prefs->GetInt("btnExit"), 1);
    first.driver.RunFor(5.0);
    EXPECT_FALSE(first.Shown("Canvas/BtnExit"));
  }
  // The player then turned the sound down and off in the game.
  test::SeedStore(dir, [](Prefs& prefs) {
    prefs.SetFloat("VolumenFx", 0.2f);
    prefs.SetFloat("VolumenTotal", 0.0f);
  });
  Titulo next(dir);
  EXPECT_TRUE(next.Shown("Canvas/BtnExit"));  // from the start
  EXPECT_EQ(next.prefs->GetFloat("VolumenFx"), 0.2f);
  EXPECT_EQ(next.prefs->GetFloat("VolumenAudio"), 0.5f);
  EXPECT_EQ(next.prefs->GetFloat("VolumenTotal"), 0.0f);
  EXPECT_EQ(next.game.Audio().MasterVolume(), 0.0f);  // a silent title
}

// A "VolumenTotal" that no writer of the game leaves plays as on and is left as it is.
TEST(Titulo, AStoredMasterVolumeOtherThanOnOrOffPlaysAsOn) {
  for (float stored : {0.3f, 2.0f, -1.0f}) {
    TempDir dir;
    test::SeedStore(dir, [&](Prefs& prefs) {
      prefs.SetInt("VolumenIni", 1);
      prefs.SetFloat("VolumenTotal", stored);
    });
    Titulo g(dir);
    EXPECT_EQ(g.game.Audio().MasterVolume(), 1.0f) << stored;
    EXPECT_EQ(g.prefs->GetFloat("VolumenTotal"), stored);
  }
}

// Every wait in game time: a ball every 0.2 s, Play 2.0 s after the last, the closing sound with
// it; after Play, a lid every 0.2 s and the game scene 1.0 s after the tenth. A wait ends in the
// first frame at or after its end, so each is measured from the step before it. With the
// effects off the timing is the same and nothing sounds.
class Intro : public ::testing::TestWithParam<int> {};

TEST_P(Intro, BallsLidsAndTheGameSceneComeOnTime) {
  const int effectsOff = GetParam();
  TempDir dir;
  test::SeedStore(dir, [&](Prefs& prefs) { prefs.SetInt("BtnFx", effectsOff); });
  Titulo g(dir);
  const double frame = 1.0 / 60.0 * 2.0;  // one frame of game time at the title's scale
  const auto waited = [&](double since, double wait) {
    const double took = g.game.Clock().Now() - since;
    EXPECT_GE(took, wait - 1e-9);
    EXPECT_LT(took, wait + frame + 1e-9);
    return g.game.Clock().Now();
  };
  double last = g.game.Clock().Now();
  SceneObject& bolas = *g.inicio().bolas;
  ASSERT_EQ(bolas.ChildCount(), 25u);
  for (std::size_t i = 0; i < bolas.ChildCount(); ++i) {
    SceneObject& ball = *bolas.Child(i);
    EXPECT_FALSE(ball.ActiveSelf());
    g.Until([&] { return ball.ActiveSelf(); }, 1.0, "the next ball");
    last = waited(last, 0.2);
    if (i + 1 < bolas.ChildCount()) {
      EXPECT_FALSE(bolas.Child(i + 1)->ActiveSelf());  // in child order
    }
  }
  EXPECT_EQ(g.Played("sfx/intro"), 0);
  g.UntilPlay();
  waited(last, 2.0);
  EXPECT_EQ(g.Played("sfx/intro"), effectsOff ? 0 : 1);

  // The game scene that Play leads to, counted rather than built.
  int builds = 0;
  g.game.AddScene(kJuego, [&](Scene&) { ++builds; });
  ASSERT_TRUE(g.Press("Canvas/BtnPlay"));
  const double pressed = g.game.Clock().Now();
  last = pressed;
  for (std::size_t i = 0; i < Inicio::kTapas; ++i) {
    SceneObject& tapa = *g.inicio().tapas[i];
    g.Until([&] { return !tapa.ActiveSelf(); }, 1.0, "the next lid");
    last = waited(last, 0.2);
    EXPECT_EQ(g.Played("sfx/tapa"), effectsOff ? 0 : static_cast<int>(i + 1));
    if (!effectsOff) {
      EXPECT_EQ(g.game.Audio().Played().back().object, tapa.Parent()->Name());
    }
  }
  g.Until([&] { return g.scene().Name() == kJuego; }, 2.0, "the game scene");
  waited(last, 1.0);
  EXPECT_NEAR(g.game.Clock().Now() - pressed, 3.0, 11 * frame);
  EXPECT_EQ(builds, 1);
}

INSTANTIATE_TEST_SUITE_P(Effects, Intro, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "off" : "on"; });

// Play pressed again while the lids open is ignored: one lid sequence, one game scene.
TEST(Titulo, ASecondPressOfPlayIsIgnored) {
  TempDir dir;
  Titulo g(dir);
  g.UntilPlay();
  int builds = 0;
  g.game.AddScene(kJuego, [&](Scene&) { ++builds; });
  ASSERT_TRUE(g.Press("Canvas/BtnPlay"));
  g.driver.RunFor(0.1);
  g.Press("Canvas/BtnPlay");
  g.driver.RunFor(0.5);
  g.Press("Canvas/BtnPlay");
  g.Until([&] { return g.scene().Name() == kJuego; }, 5.0, "the game scene");
  EXPECT_EQ(g.Played("sfx/tapa"), Inicio::kTapas);
  EXPECT_EQ(builds, 1);
}

// From the second launch the exit button leaves at once, cutting the intro short.
TEST(Titulo, ExitDuringTheIntroLoadsTheGameSceneAtOnce) {
  TempDir dir;
  test::SeedStore(dir, [](Prefs& prefs) { prefs.SetInt("btnExit", 1); });
  Titulo g(dir);
  g.driver.RunFor(0.5);
  ASSERT_TRUE(g.Press("Canvas/BtnExit"));
  g.driver.Frame();
  EXPECT_EQ(g.scene().Name(), kJuego);
  g.driver.RunFor(6.0);
  EXPECT_EQ(g.Played("sfx/intro"), 0);
}

TEST(Titulo, TheIntroBallsWeighThreeToNineWholeKilograms) {
  std::set<float> masses;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    TempDir dir;
    Titulo g(dir, "", seed);
    g.UntilPlay();
    SceneObject& bolas = *g.inicio().bolas;
    for (std::size_t i = 0; i < bolas.ChildCount(); ++i)
      masses.insert(bolas.Child(i)->Body()->Mass());
  }
  for (float mass : masses) {
    EXPECT_GE(mass, 3.0f);
    EXPECT_LE(mass, 9.0f);  // never 10: the range leaves out its end
    EXPECT_EQ(mass, static_cast<float>(static_cast<int>(mass)));
  }
  EXPECT_GT(masses.size(), 3u);  // drawn, not fixed
}

TEST(Titulo, ThePromotedApplicationIsOfferedUntilItsPageWasOpenedOnce) {
  TempDir dir;
  const std::string settings = std::string("promoted_app.address = ") + kPromoted + "\n";
  {
    Titulo first(dir, settings);
    ASSERT_TRUE(first.Shown("Canvas/BtnNewApp"));
    ASSERT_TRUE(first.Press("Canvas/BtnNewApp"));
    EXPECT_FALSE(first.Shown("Canvas/BtnNewApp"));
    EXPECT_EQ(first.prefs->GetInt("NewApp"), 1);
    EXPECT_EQ(first.opened, std::vector<std::string>{kPromoted});
  }
  Titulo next(dir, settings);
  EXPECT_FALSE(next.Shown("Canvas/BtnNewApp"));
}

TEST(Titulo, APageThatCannotBeOpenedChangesNothingElse) {
  TempDir dir;
  Titulo g(dir, std::string("promoted_app.address = ") + kPromoted + "\n");
  std::vector<std::string> refused;
  g.inicio().abridor = std::make_unique<RecordingOpener>(refused, false);
  ASSERT_TRUE(g.Press("Canvas/BtnNewApp"));
  EXPECT_FALSE(g.Shown("Canvas/BtnNewApp"));
  EXPECT_EQ(g.prefs->GetInt("NewApp"), 1);
  EXPECT_EQ(refused.size(), 1u);
}

// No address, or one that is not an https page, offers no button at all.
TEST(Titulo, WithoutAnHttpsAddressThereIsNoPromotedApplication) {
  for (const char* address : {"", "http://example.org", "file:///etc/passwd", "--help"}) {
    TempDir dir;
    Titulo g(dir, std::string("promoted_app.address = ") + address + "\n");
    EXPECT_FALSE(g.Shown("Canvas/BtnNewApp")) << address;
  }
}

// Where the title's machine lands on the reference screen: the corners of every piece drawn
// (the balls included), all but the room's wall and floor.
glm::vec4 MachineOnScreen(Scene& scene, const CameraView& view) {
  glm::vec2 low(1e9f), high(-1e9f);
  scene.ForEachObject([&](SceneObject& object) {
    const Visual* visual = object.GetVisual();
    if (!visual || visual->mesh == Visual::Mesh::None || !object.ActiveInHierarchy()) return;
    if (object.Name() == "Pared" || object.Name() == "Suelo") return;
    const glm::mat4 box = glm::scale(object.WorldMatrix(), visual->size);
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) {
          const glm::vec2 at = view.ToReference(glm::vec3(box * glm::vec4(x, y, z, 1.0f)));
          low = glm::min(low, at);
          high = glm::max(high, at);
        }
  });
  return {low, high};
}

// The machine stands behind the title, its drum holding the intro's balls: at every window
// shape, wide and upright, and turned from one to another there and then, it is drawn whole in
// the window, under the title's letters, above Play, and large on the screen.
TEST(Titulo, TheMachineStandsWholeBehindTheTitleAtEveryWindowShape) {
  TempDir dir;
  Titulo g(dir);
  for (const char* part : {"Bombo", "Palas/PalaInt", "Palas/PalaExt", "Tobera", "Rampa",
                           "Recogedor", "RecogedorBajo", "Soporte", "Tubos"})
    EXPECT_TRUE(g.Shown(part)) << part << " is not on the title";
  g.UntilPlay();
  for (std::size_t i = 0; i < g.inicio().bolas->ChildCount(); ++i) {
    const SceneObject& ball = *g.inicio().bolas->Child(i);
    const glm::vec3 at = ball.Position();
    EXPECT_LT(glm::length(glm::vec2(at)), measures::kDrumRadius) << "ball " << ball.Name();
    EXPECT_LT(std::abs(at.z), measures::kDrumHalfDepth) << "ball " << ball.Name();
  }
  const glm::vec2 shapes[] = {{1280, 720},  {800, 600},   {2560, 1080}, {1080, 2340},
                              {1080, 1920}, {2340, 1080}, {1280, 720}};
  for (const glm::vec2 window : shapes) {
    SCOPED_TRACE(std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)));
    g.game.SetScreen(window);
    g.driver.Frame();
    const glm::vec4 machine = MachineOnScreen(g.scene(), CameraView::Of(g.scene(), window));
    const glm::vec2 seenLow = WindowToReference({0, 0}, window);
    const glm::vec2 seenHigh = WindowToReference(window, window);
    EXPECT_GE(machine.x, seenLow.x) << "cut at the left";
    EXPECT_GE(machine.y, seenLow.y) << "cut at the top";
    EXPECT_LE(machine.z, seenHigh.x) << "cut at the right";
    EXPECT_LE(machine.w, seenHigh.y) << "cut at the bottom";
    const glm::vec4 play = g.Object("Canvas/BtnPlay").Ui()->ReferenceRect();
    EXPECT_LT(machine.w, play.y) << "the machine reaches down into Play";
    const UiElement& title = *g.Object("Canvas/Titulo").Ui();
    const glm::vec4 titleRect = title.ReferenceRect();
    const float letters = titleRect.y + titleRect.w * 0.5f + title.FontSize() * 0.4f;
    EXPECT_GT(machine.y, letters) << "the machine reaches up into the title";
    EXPECT_GT(machine.z - machine.x, 0.35f * std::min(seenHigh.x - seenLow.x, kReferenceWidth))
        << "the machine is small on the screen";
  }
}

}  // namespace
}  // namespace bombo
