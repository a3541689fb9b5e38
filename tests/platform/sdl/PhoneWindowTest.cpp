/*
 * Takes the game from its title scene to the game scene in a real window of a phone's pixel size,
 * once for each orientation, and checks a picture of both scenes. The headless driver steps the
 * game, while the drawing happens inside the condition it polls, so one loop does both. Every
 * button is waited for until it is usable and then pressed, because a scene may still be playing
 * its intro when it becomes current. A failed wait ends the test through its assertion, before the
 * press that relies on it.
 */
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
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/Window.h"
#include "platform/ui/UiElement.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"
#include "scenes/TituloScene.h"

namespace bombo {
namespace {

// A phone's screen, held either way up: the window is that many pixels, the interface keeps its
// 16:9 reference screen inside it (pillarboxed or letterboxed) and the 3D view fills it all.
class PhoneWindowTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  static void SetUpTestSuite() { test::KeepSoftwareDriverLoaded(); }

  // A missing object gives false, not a crash, so this can be polled while the scene has yet to
  // create or show the button.
  static bool Usable(Scene& scene, const std::string& path) {
    SceneObject* object = scene.Find(path);
    return object && object->ActiveInHierarchy() && object->Ui() && object->Ui()->Interactable();
  }
};

TEST_P(PhoneWindowTest, StartsAndDrawsTheTitleAndTheGameScene) {
  const glm::ivec2 size = GetParam();
  const std::string shape = std::to_string(size.x) + "x" + std::to_string(size.y);
  SdlSession session;
  Window::Settings settings;
  settings.width = size.x;
  settings.height = size.y;
  settings.vsync = false;
  settings.gles = Window::GlesFromEnvironment();
  Window window(settings);
  ASSERT_EQ(window.DrawableSize(), size);
  Renderer renderer(test::Assets());
  Log log;
  Prefs prefs(log);
  Game game(log, prefs, 5, nullptr, test::Assets());
  AddScenes(game);
  HeadlessDriver driver(game);
  auto runDrawing = [&](const std::function<bool()>& done) {
    int frame = 0;
    return driver.RunUntil(
        [&] {
          // Only one poll in ten draws and swaps; the game itself still advances between the
          // others, and done() is asked on each of them.
          if (++frame % 10 == 0) {
            renderer.Draw(game.CurrentScene(), window.DrawableSize(), game.Clock().StepFraction());
            window.Swap();
          }
          return done();
        },
        60.0);
  };
  auto shoot = [&](const std::string& name) {
    renderer.Draw(game.CurrentScene(), window.DrawableSize(), game.Clock().StepFraction());
    // The capture comes before the swap, since the back buffer's contents are undefined once it
    // has been swapped.
    const Screenshot shot = Screenshot::Capture(window.DrawableSize());
    window.Swap();
    EXPECT_TRUE(shot.SavePng(test::ShotFile(window, name))) << name;
    EXPECT_GT(test::Colours(shot), 200u) << name << ": too few colours for a drawn scene";
    EXPECT_GT(test::Covered(shot, {0, 0, size.x, size.y}), 0.1f) << name << ": mostly backdrop";
  };

  game.LoadScene(kTitulo);
  ASSERT_TRUE(runDrawing([&] { return Usable(*game.CurrentScene(), "Canvas/BtnPlay"); }));
  shoot("phone-" + shape + "-title.png");
  ASSERT_TRUE(game.CurrentScene()->Find("Canvas/BtnPlay")->Ui()->Press());
  // Both scenes have a Canvas/BtnPlay, so the change of scene is waited for first; otherwise the
  // next wait could be met by the title's button.
  ASSERT_TRUE(runDrawing([&] { return game.CurrentScene()->Name() == kJuego; }));
  ASSERT_TRUE(runDrawing([&] { return Usable(*game.CurrentScene(), "Canvas/BtnPlay"); }));
  ASSERT_TRUE(game.CurrentScene()->Find("Canvas/BtnPlay")->Ui()->Press());
  ASSERT_TRUE(runDrawing([&] { return Usable(*game.CurrentScene(), "Canvas/BtnManual"); }));
  shoot("phone-" + shape + "-game.png");
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhoneWindowTest,
                         ::testing::Values(glm::ivec2(2340, 1080), glm::ivec2(1080, 2340)),
                         [](const auto& info) {
                           return info.param.x > info.param.y ? "landscape" : "portrait";
                         });

}  // namespace
}  // namespace bombo
