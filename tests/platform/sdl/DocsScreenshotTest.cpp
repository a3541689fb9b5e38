#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ScreenshotChecks.h"
#include "TempDir.h"
#include "WindowFixture.h"
#include "core/DrawHistory.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/Random.h"
#include "platform/anim/Animator.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/Window.h"
#include "platform/ui/UiElement.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"
#include "scenes/TituloScene.h"
#include "ticket/ApuestasPuntos.h"

namespace bombo {
namespace {

using test::Colours;
using test::Covered;

// The pictures of the README, taken as a player plays: the title, the drum loading, marking,
// the draw with the parked ticket, a won prize being counted, the final framing, the English
// sound menu, and the draw in a 4:3 and a phone-shaped window. Each is checked to be a drawn
// picture with the drum where it stands; they land in the test's screenshot folder, docs/.
class DocsScreenshots : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::WindowFixture::KeepSoftwareDriverLoaded();
    session_ = std::make_unique<SdlSession>();
  }
  static void TearDownTestSuite() { session_.reset(); }

  // A game of its own in a window of `size`, the store holding what `stored` writes; with
  // `history`, the store is a real one in a directory of its own, keeping that history of draws.
  void Open(glm::ivec2 size, const std::function<void(Prefs&)>& stored,
            const std::vector<DrawHistory::Draw>& history = {}) {
    Window::Settings settings;
    settings.width = size.x;
    settings.height = size.y;
    settings.vsync = false;
    window_ = std::make_unique<Window>(settings);
    renderer_ = std::make_unique<Renderer>(Assets());
    prefs_ = history.empty() ? std::make_unique<Prefs>(log_) : Prefs::Open(dir_.path(), log_);
    stored(*prefs_);
    if (!history.empty()) {
      history_ = DrawHistory::Open(dir_.path(), log_);
      ASSERT_NE(history_, nullptr);
      for (const auto& draw : history) prefs_->KeepDraw(draw);
      ASSERT_TRUE(prefs_->Commit());
    }
    game_ = std::make_unique<Game>(log_, *prefs_, 11, nullptr, Assets());
    game_->SetScreen(glm::vec2(window_->DrawableSize()));
    game_->KeepHistory(history_.get());
    driver_ = std::make_unique<HeadlessDriver>(*game_);
    AddScenes(*game_);
  }
  void TearDown() override {
    driver_.reset();
    game_.reset();
    history_.reset();
    renderer_.reset();
    window_.reset();
  }

  static std::filesystem::path Assets() { return BOMBO_TEST_ASSETS_DIR; }
  Scene& scene() { return *game_->CurrentScene(); }
  SceneObject* Find(const std::string& path) { return scene().Find(path); }
  bool Usable(const std::string& path) {
    SceneObject* object = Find(path);
    return object && object->ActiveInHierarchy() && object->Ui() && object->Ui()->Interactable();
  }
  bool Press(const std::string& path) { return Usable(path) && Find(path)->Ui()->Press(); }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    return driver_->RunUntil(done, seconds);
  }

  // Draws the frame, saves it as docs/`name` and checks it is a picture, not a blank; with
  // `drum`, that the drum is drawn where it stands.
  void Shoot(const char* name, bool drum) {
    const glm::ivec2 size = window_->DrawableSize();
    renderer_->Draw(game_->CurrentScene(), size, game_->Clock().StepFraction());
    Screenshot shot = Screenshot::Capture(size);
    window_->Swap();
    // One folder for each kind of context, as the other window tests keep theirs.
    const std::filesystem::path folder = std::filesystem::path(BOMBO_SCREENSHOT_DIR) /
                                         (window_->Gles() ? "gles30" : "gl33") / "docs";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(shot.SavePng(folder / name)) << name;
    EXPECT_GT(Colours(shot), 200u) << name << ": too few colours for a drawn scene";
    EXPECT_GT(Covered(shot, {0, 0, size.x, size.y}), 0.1f) << name << ": mostly backdrop";
    if (drum) {
      EXPECT_GT(Covered(shot, DrumRegion()), 0.6f) << name << ": the drum is not drawn";
    }
  }
  glm::ivec4 DrumRegion() const {
    const SceneRenderer& view = renderer_->Scene3D();
    const glm::vec2 a = view.ToWindow({-0.4f, 0.4f, 0}), b = view.ToWindow({0.4f, -0.4f, 0});
    return {int(std::min(a.x, b.x)), int(std::min(a.y, b.y)), int(std::max(a.x, b.x)),
            int(std::max(a.y, b.y))};
  }

  // From the game scene's Play to the ticket, `marks` numbers marked by hand.
  void ToMarking(int marks) {
    ASSERT_TRUE(Press("Canvas/BtnPlay"));
    ASSERT_TRUE(RunUntil([&] { return Usable("Canvas/BtnAuto"); }, 30.0));
    for (int n = 1; n <= marks; ++n) ASSERT_TRUE(Press("Canvas/Boleto/" + std::to_string(n)));
  }
  // Sends the ticket to its place and draws automatically until `balls` are racked.
  void DrawUntil(std::size_t balls) {
    ASSERT_TRUE(Press("Canvas/Boleto/BtnJugar"));
    driver_->RunFor(1.0);
    ASSERT_TRUE(Press("Canvas/BtnAuto"));
    ASSERT_TRUE(RunUntil([&] { return scene().FindAllWithTag("bolaOff").size() >= balls; }, 600.0));
  }

  static inline std::unique_ptr<SdlSession> session_;
  Log log_;
  test::TempDir dir_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<DrawHistory> history_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<HeadlessDriver> driver_;
};

// A player with points to spare: twenty numbers, and the prize the draw brings.
void Wealthy(Prefs& prefs) {
  prefs.SetFloat("PrimerPuntos", 1.0f);
  prefs.SetFloat("Puntos", 100000.0f);
  prefs.SetInt("SpeedJuego", 4);
}

TEST_F(DocsScreenshots, AMatchFromTheTitleToTheWonPrize) {
  Open({1280, 720}, Wealthy);
  game_->LoadScene(kTitulo);
  ASSERT_TRUE(RunUntil([&] { return Usable("Canvas/BtnPlay"); }, 60.0));
  Shoot("title.png", false);

  ASSERT_TRUE(Press("Canvas/BtnPlay"));  // the lids open and the game scene loads
  ASSERT_TRUE(RunUntil([&] { return scene().Name() == kJuego && Usable("Canvas/BtnPlay"); }, 30.0));
  ASSERT_TRUE(Press("Canvas/BtnPlay"));
  driver_->RunFor(0.8);  // the lids open and the balls fall as the camera glides in
  Shoot("loading.png", false);
  ASSERT_TRUE(RunUntil([&] { return Usable("Canvas/BtnAuto"); }, 30.0));
  for (int n = 1; n <= 20; ++n)
    ASSERT_TRUE(Press("Canvas/Boleto/" + std::to_string(n * 5 % 26))) << n * 5 % 26;
  driver_->RunFor(0.5);
  Shoot("marking.png", true);

  DrawUntil(6);
  Shoot("drawing.png", true);

  // Twenty marked out of twenty-five: eleven matches or more are all but certain.
  auto& puntos = *Find("Canvas/BoletoFinal")->GetComponent<ApuestasPuntos>();
  ASSERT_TRUE(RunUntil([&] { return puntos.anPremios->GetInt("premios") == 2; }, 400.0))
      << "no prize: " << puntos.acierto << " matches";
  driver_->RunFor(1.0);  // half way through the count
  Shoot("prize.png", false);
  ASSERT_TRUE(RunUntil([&] { return Usable("Canvas/BtnNuevoJuego"); }, 20.0));
  Shoot("final.png", false);
}

TEST_F(DocsScreenshots, TheSoundMenuInEnglish) {
  Open({1280, 720}, [](Prefs& prefs) {
    prefs.SetInt("IdiomaSelec", 1);
    prefs.SetFloat("VolumenTotal", 1.0f);
    prefs.SetFloat("VolumenAudio", 0.5f);
    prefs.SetFloat("VolumenFx", 0.7f);
  });
  game_->LoadScene(kJuego);
  ToMarking(0);
  ASSERT_TRUE(Press("Canvas/BtnMenu"));
  driver_->RunFor(1.0);
  Shoot("menu-english.png", false);
}

struct Shape {
  const char* name;
  glm::ivec2 size;
};

class DocsShapes : public DocsScreenshots, public ::testing::WithParamInterface<Shape> {};

TEST_P(DocsShapes, TheDrawInAWindowOfThisShape) {
  Open(GetParam().size, [](Prefs& prefs) { prefs.SetInt("SpeedJuego", 4); });
  game_->LoadScene(kJuego);
  ASSERT_TRUE(RunUntil([&] { return Usable("Canvas/BtnPlay"); }, 30.0));
  ToMarking(15);
  DrawUntil(5);
  Shoot(GetParam().name, true);
}

TEST_F(DocsScreenshots, TheTitleInA4To3Window) {
  Open({800, 600}, [](Prefs&) {});
  game_->LoadScene(kTitulo);
  ASSERT_TRUE(RunUntil([&] { return Usable("Canvas/BtnPlay"); }, 60.0));
  Shoot("title-800x600.png", false);
}

// A player's history: `count` paid draws of fifteen marks, each with the prize its matches won.
std::vector<DrawHistory::Draw> PlayedDraws(int count) {
  Random random(5);
  std::vector<DrawHistory::Draw> draws;
  for (int i = 0; i < count; ++i) {
    DrawHistory::Draw draw;
    draw.time = 1'766'000'000 + i * 300;
    draw.seed = static_cast<std::uint64_t>(random.Range(1, 1'000'000'000));
    std::vector<int> balls(25);
    for (int n = 0; n < 25; ++n) balls[static_cast<std::size_t>(n)] = n + 1;
    for (int k = 24; k > 0; --k)
      std::swap(balls[static_cast<std::size_t>(k)],
                balls[static_cast<std::size_t>(random.Range(0, k + 1))]);
    draw.numbers.assign(balls.begin(), balls.begin() + 15);
    for (int k = 24; k > 0; --k)
      std::swap(balls[static_cast<std::size_t>(k)],
                balls[static_cast<std::size_t>(random.Range(0, k + 1))]);
    draw.marks.assign(balls.begin(), balls.begin() + 15);
    std::sort(draw.marks.begin(), draw.marks.end());
    for (int n : draw.marks)
      if (std::find(draw.numbers.begin(), draw.numbers.end(), n) != draw.numbers.end())
        draw.matches.push_back(n);
    draw.price = ApuestasPuntos::Precio(15);
    draw.prize = ApuestasPuntos::Premio(static_cast<int>(draw.matches.size()));
    draws.push_back(draw);
  }
  return draws;
}

constexpr const char* kLanguages[] = {"Spanish", "English", "French", "Portuguese"};

struct HistoryShot {
  const char* name;
  int idioma;
  glm::ivec2 size;
};

class DocsHistory : public DocsScreenshots, public ::testing::WithParamInterface<HistoryShot> {};

// The history panel over the game scene at rest, with a player's 23 draws.
TEST_P(DocsHistory, TheHistoryOfDraws) {
  const int idioma = GetParam().idioma;
  Open(
      GetParam().size, [idioma](Prefs& prefs) { prefs.SetInt("IdiomaSelec", idioma); },
      PlayedDraws(23));
  game_->LoadScene(kJuego);
  ASSERT_TRUE(RunUntil([&] { return Usable("Canvas/BtnPlay"); }, 30.0));
  ASSERT_TRUE(Press("Canvas/BtnHistorial"));
  driver_->RunFor(0.3);
  Shoot(GetParam().name, false);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DocsHistory,
    ::testing::Values(HistoryShot{"history.png", 0, {1280, 720}},
                      HistoryShot{"history-english.png", 1, {1280, 720}},
                      HistoryShot{"history-french-800x600.png", 2, {800, 600}},
                      HistoryShot{"history-portuguese-2340x1080.png", 3, {2340, 1080}}),
    [](const auto& info) {
      return std::string(kLanguages[info.param.idioma]) + "_" + std::to_string(info.param.size.x) +
             "x" + std::to_string(info.param.size.y);
    });

// A whole match at one window shape, the way the player sees it: the title, marking, the draw
// under way, a fifteen-match win and the final framing, then a twelve-match win and its final
// framing. The wins are the draw of the game's seed: a first match learns the fifteen numbers it
// draws, a second game on the same seed plays the same draw with exactly those marked, a third
// with twelve of them and three it leaves. The pictures land in docs/looks/, named by shape.
class DocsLooks : public DocsScreenshots, public ::testing::WithParamInterface<Shape> {
 protected:
  // The fifteen numbers the game's first draw brings, marking `marks`.
  void PlayTheFirstDraw(const std::vector<int>& marks, bool shoot) {
    game_->LoadScene(kTitulo);
    ASSERT_TRUE(RunUntil([&] { return Usable("Canvas/BtnPlay"); }, 60.0));
    if (shoot) Shoot(Name("title").c_str(), false);
    ASSERT_TRUE(Press("Canvas/BtnPlay"));
    ASSERT_TRUE(
        RunUntil([&] { return scene().Name() == kJuego && Usable("Canvas/BtnPlay"); }, 30.0));
    ASSERT_TRUE(Press("Canvas/BtnPlay"));
    ASSERT_TRUE(RunUntil([&] { return Usable("Canvas/BtnAuto"); }, 30.0));
    for (int n : marks) ASSERT_TRUE(Press("Canvas/Boleto/" + std::to_string(n))) << n;
    driver_->RunFor(0.5);
    if (shoot) Shoot(Name("marking").c_str(), true);
    DrawUntil(6);
    if (shoot) Shoot(Name("drawing").c_str(), true);
    ASSERT_TRUE(RunUntil([&] { return scene().FindAllWithTag("bolaOff").size() >= 15; }, 600.0));
  }
  // The prize of `matches` under way, then the final framing once the prize is counted.
  void ShootTheWin(int matches, const char* win, const char* final) {
    auto& puntos = *Find("Canvas/BoletoFinal")->GetComponent<ApuestasPuntos>();
    ASSERT_TRUE(RunUntil([&] { return puntos.anPremios->GetInt("premios") == 1; }, 400.0))
        << "no prize: " << puntos.acierto << " matches";
    EXPECT_EQ(puntos.acierto, matches);
    driver_->RunFor(0.35);  // the celebration under way
    Shoot(Name(win).c_str(), false);
    ASSERT_TRUE(RunUntil([&] { return Usable("Canvas/BtnNuevoJuego"); }, 20.0));
    Shoot(Name(final).c_str(), false);
  }
  std::string Name(const char* moment) const {
    return std::string("looks/") + GetParam().name + "-" + moment + ".png";
  }
};

TEST_P(DocsLooks, AFifteenMatchWinFromTheTitleToTheFinalFraming) {
  std::filesystem::create_directories(std::filesystem::path(BOMBO_SCREENSHOT_DIR) / "gl33" /
                                      "docs" / "looks");
  std::filesystem::create_directories(std::filesystem::path(BOMBO_SCREENSHOT_DIR) / "gles30" /
                                      "docs" / "looks");
  std::vector<int> drawn;
  Open(GetParam().size, Wealthy);
  PlayTheFirstDraw({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, false);
  for (SceneObject* ball : scene().FindAllWithTag("bolaOff"))
    drawn.push_back(std::stoi(ball->Name()));
  ASSERT_EQ(drawn.size(), 15u);
  std::sort(drawn.begin(), drawn.end());
  TearDown();

  Open(GetParam().size, Wealthy);
  PlayTheFirstDraw(drawn, true);
  ShootTheWin(15, "win", "final");
  TearDown();

  // Twelve of the draw's numbers and three it leaves in the drum: a twelve-match prize.
  std::vector<int> twelve(drawn.begin(), drawn.begin() + 12);
  for (int n = 1; twelve.size() < 15; ++n)
    if (std::find(drawn.begin(), drawn.end(), n) == drawn.end()) twelve.push_back(n);
  Open(GetParam().size, Wealthy);
  PlayTheFirstDraw(twelve, false);
  ShootTheWin(12, "win12", "final12");
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DocsLooks,
    ::testing::Values(Shape{"1280x720", {1280, 720}}, Shape{"800x600", {800, 600}},
                      Shape{"2560x1080", {2560, 1080}}, Shape{"1080x2340", {1080, 2340}}),
    [](const auto& info) {
      return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
    });

INSTANTIATE_TEST_SUITE_P(Shapes, DocsShapes,
                         ::testing::Values(Shape{"draw-800x600.png", {800, 600}},
                                           Shape{"draw-2340x1080.png", {2340, 1080}}),
                         [](const auto& info) {
                           return std::to_string(info.param.size.x) + "x" +
                                  std::to_string(info.param.size.y);
                         });

}  // namespace
}  // namespace bombo
