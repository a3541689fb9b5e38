#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "TestGame.h"
#include "WindowFixture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WindowedDriver.h"
#include "platform/ui/UiElement.h"

namespace bombo {
namespace {

// F11 fills the screen and F11 again goes back to the window: the picture must then fit the
// window again, at the window's size, not be drawn at the screen's size and cropped. A window
// of its own, shown, since filling the screen is what it is tested for; a red square marks the
// reference screen's bottom-right corner and a green one its top-left.
class FullscreenRoundTrip : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::WindowFixture::KeepSoftwareDriverLoaded();
    session_ = std::make_unique<SdlSession>();
  }
  static void TearDownTestSuite() { session_.reset(); }

  static void Corner(Scene& scene, SceneObject& canvas, const char* name, glm::vec2 at,
                     glm::vec4 color) {
    SceneObject& square = scene.Create(name, &canvas);
    square.SetLocalPosition({at, 0.0f});
    UiElement& ui = square.AddUi();
    ui.SetSize({80, 80});
    ui.SetColor(color);
  }

  // Lets the window system answer: events handed to the driver, frames drawn.
  static void Settle(WindowedDriver& driver) {
    for (int i = 0; i < 40; ++i) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) driver.HandleEvent(event);
      driver.Frame(0.016);
      SDL_Delay(5);
    }
  }

  static SDL_Event F11() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_F11;
    return event;
  }

  static inline std::unique_ptr<SdlSession> session_;
};

TEST_F(FullscreenRoundTrip, F11ThereAndBackLeavesThePictureFittedToTheWindow) {
  Window::Settings settings;
  settings.width = 1280;
  settings.height = 720;
  settings.vsync = false;
  settings.gles = Window::GlesFromEnvironment();
  Window window(settings);
  Renderer renderer(test::Assets());
  test::TestGame t;
  t.Load([](Scene& scene) {
    SceneObject& canvas = scene.Create("Canvas");
    Corner(scene, canvas, "TopLeft", {40, 40}, {0, 1, 0, 1});
    Corner(scene, canvas, "BottomRight", {1880, 1040}, {1, 0, 0, 1});
  });
  WindowedDriver driver(t.game, window, renderer, {});
  Settle(driver);
  ASSERT_EQ(window.Size(), glm::ivec2(1280, 720));

  driver.HandleEvent(F11());
  Settle(driver);
  EXPECT_TRUE(window.Fullscreen());
  EXPECT_NE(window.Size(), glm::ivec2(1280, 720)) << "the screen is larger than the window";
  EXPECT_EQ(t.game.Screen(), glm::vec2(window.DrawableSize()));

  driver.HandleEvent(F11());
  Settle(driver);
  EXPECT_FALSE(window.Fullscreen());
  EXPECT_EQ(window.Size(), glm::ivec2(1280, 720));
  ASSERT_EQ(window.DrawableSize(), glm::ivec2(1280, 720));
  EXPECT_EQ(t.game.Screen(), glm::vec2(1280, 720));

  renderer.Draw(t.game.CurrentScene(), window.DrawableSize(), 0.0f);
  const Screenshot shot = Screenshot::Capture(window.DrawableSize());
  window.Swap();
  EXPECT_TRUE(shot.SavePng(test::ShotFile(window, "fullscreen-and-back.png")));
  // The corners of the reference screen at the window's corners: 1280x720 is its shape.
  EXPECT_EQ(shot.At(10, 10), glm::u8vec4(0, 255, 0, 255));
  EXPECT_EQ(shot.At(1270, 710), glm::u8vec4(255, 0, 0, 255));
}

}  // namespace
}  // namespace bombo
