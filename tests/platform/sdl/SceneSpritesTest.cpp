#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/Sprites.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/ui/UiElement.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"
#include "scenes/TituloScene.h"

namespace bombo {
namespace {

using SceneSpritesTest = test::WindowFixture;

// A sprite with neither a picture nor a shape drawn in code shows as a plain white rect: every
// image of the scenes, shown or hidden, must name one that is drawn.
TEST_F(SceneSpritesTest, EverySpriteTheScenesNameIsDrawn) {
  Sprites sprites(Assets() / "sprites");
  int named = 0;
  for (const char* name : {kTitulo, kJuego}) {
    SCOPED_TRACE(name);
    Log log;
    Prefs prefs(log);
    Game game(log, prefs, 1, nullptr, Assets());
    AddScenes(game);
    game.LoadScene(name);
    HeadlessDriver driver(game);
    driver.RunFrames(10);
    game.CurrentScene()->ForEachObject([&](SceneObject& object) {
      const UiElement* ui = object.Ui();
      if (!ui || ui->Sprite().empty()) return;
      ++named;
      EXPECT_TRUE(UiRenderer::DrawsInCode(ui->Sprite()) || sprites.Get(ui->Sprite()))
          << object.Name() << " names the sprite \"" << ui->Sprite() << "\", which is not drawn";
    });
  }
  EXPECT_GT(named, 0);
}

}  // namespace
}  // namespace bombo
