#include <gtest/gtest.h>

#include <string>

#include "ScreenshotChecks.h"
#include "WindowFixture.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"
#include "scenes/TituloScene.h"
#include "ticket/Boleto.h"

namespace bombo {
namespace {

using test::Colours;
using test::Covered;

// Plays the game as a player would, drawing as it goes, and photographs the moments that show
// it works: the first scene, the match under way, the fifteenth ball, the finished draw.
class GameScreenshotTest : public test::WindowFixture {
 protected:
  GameScreenshotTest()
      : prefs_(std::make_unique<Prefs>(log_)),
        game_(log_, *prefs_, 11, nullptr, Assets()),
        driver_(game_) {
    AddScenes(game_);
  }

  Scene& scene() { return *game_.CurrentScene(); }

  // Runs the game, drawing every few frames as a window would, until `done` or `seconds`.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    int frame = 0;
    return driver_.RunUntil(
        [&] {
          if (++frame % 6 == 0) Draw();
          return done();
        },
        seconds);
  }
  void Draw() {
    renderer().Draw(game_.CurrentScene(), window().DrawableSize(), game_.Clock().StepFraction());
  }
  // Draws the frame, saves it as `name` and checks it is a picture, not a blank.
  Screenshot Shoot(const char* name) {
    Draw();
    Screenshot shot = Screenshot::Capture(window().DrawableSize());
    window().Swap();
    EXPECT_TRUE(shot.SavePng(ShotFile(name))) << name;
    EXPECT_GT(Colours(shot), 200u) << name << ": too few colours for a drawn scene";
    EXPECT_GT(Covered(shot, {0, 0, kWidth, kHeight}), 0.1f) << name << ": mostly backdrop";
    return shot;
  }
  // The drum's place on the screen, from where it was last drawn.
  glm::ivec4 DrumRegion() const {
    const SceneRenderer& view = renderer().Scene3D();
    const glm::vec2 left = view.ToWindow({-0.4f, 0, 0}), right = view.ToWindow({0.4f, 0, 0});
    const glm::vec2 top = view.ToWindow({0, 0.4f, 0}), bottom = view.ToWindow({0, -0.4f, 0});
    return {int(std::min(left.x, right.x)), int(std::min(top.y, bottom.y)),
            int(std::max(left.x, right.x)), int(std::max(top.y, bottom.y))};
  }
  bool Shown(const std::string& path) {
    SceneObject* object = scene().Find(path);
    return object && object->ActiveInHierarchy() && object->Ui() && object->Ui()->Interactable();
  }
  bool PressWhenShown(const std::string& path, double seconds) {
    return RunUntil([&] { return Shown(path); }, seconds) && scene().Find(path)->Ui()->Press();
  }

  Log log_;
  std::unique_ptr<Prefs> prefs_;
  Game game_;
  HeadlessDriver driver_;
};

TEST_F(GameScreenshotTest, TheGameIsDrawnFromItsFirstSceneToAFinishedDraw) {
  game_.LoadScene(kTitulo);
  ASSERT_NE(game_.CurrentScene(), nullptr);
  driver_.RunFrames(30);
  Shoot("1-first-scene.png");

  // The title scene's intro ends with its Play button, which leads to the game scene.
  ASSERT_TRUE(RunUntil(
      [&] {
        UiElement* play = FindButton(scene(), "BtnPlay");
        return play && play->Owner().ActiveInHierarchy() && play->Interactable();
      },
      60.0));
  Shoot("2-title.png");
  ASSERT_TRUE(FindButton(scene(), "BtnPlay")->Press());
  ASSERT_TRUE(RunUntil([&] { return scene().Name() == kJuego; }, 30.0));
  ASSERT_TRUE(PressWhenShown("Canvas/BtnPlay", 30.0));
  ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/BtnAuto"); }, 60.0));
  driver_.RunFrames(30);
  Screenshot match = Shoot("3-match.png");
  EXPECT_GT(Covered(match, DrumRegion()), 0.6f) << "the drum is not drawn where it stands";
  EXPECT_EQ(test::PixelsTheInterfaceMaskChanges(renderer(), scene(), window().DrawableSize(),
                                                game_.Clock().StepFraction()),
            0)
      << "skipping what the ticket covers changed the picture";

  // Free mode, fifteen numbers marked and the ticket sent to its place at the side, as a player
  // would; then automatic drawing.
  scene().Find("Canvas/Boleto")->GetComponent<Boleto>()->modo = true;
  for (int n = 1; n <= 15; ++n)
    if (UiElement* cell = FindButton(scene(), std::to_string(n))) cell->Press();
  if (SceneObject* send = scene().Find("Canvas/Boleto/BtnJugar")) send->Ui()->Press();
  RunUntil([] { return false; }, 1.5);
  ASSERT_TRUE(scene().Find("Canvas/BtnAuto")->Ui()->Press());
  ASSERT_TRUE(RunUntil([&] { return scene().FindAllWithTag("bolaOff").size() == 15; }, 600.0))
      << "the draw did not reach the fifteenth ball";
  Screenshot fifteenth = Shoot("4-fifteenth-ball.png");
  EXPECT_GT(Covered(fifteenth, DrumRegion()), 0.6f) << "the drum is not drawn where it stands";

  // The end of the match: the camera's last framing and the statistics.
  RunUntil([] { return false; }, 12.0);
  Shoot("5-finished-draw.png");
}

}  // namespace
}  // namespace bombo
