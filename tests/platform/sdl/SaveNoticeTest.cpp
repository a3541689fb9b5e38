#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/sdl/Screenshot.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"

namespace bombo {
namespace {

using SaveNoticeTest = test::WindowFixture;

// The game scene of a second copy of the game, drawn in each language: the box down at the left
// says that progress is not being saved, in red over the scene.
TEST_F(SaveNoticeTest, TheNoticeIsDrawnDownAtTheLeftInThePlayersLanguage) {
  for (int idioma = 0; idioma < 4; ++idioma) {
    SCOPED_TRACE(idioma);
    Log log;
    Prefs prefs(log, nullptr, {{"IdiomaSelec", idioma}}, SaveProblem::OtherCopy);
    Game game(log, prefs, 1, nullptr, Assets());
    AddScenes(game);
    game.LoadScene(kJuego);
    HeadlessDriver driver(game);
    driver.RunFrames(10);
    renderer().Draw(game.CurrentScene(), window().DrawableSize(), game.Clock().StepFraction());
    Screenshot shot = Screenshot::Capture(window().DrawableSize());
    window().Swap();
    EXPECT_TRUE(shot.SavePng(ShotFile("save-notice-" + std::to_string(idioma) + ".png")));
    // The box: 504x90 reference pixels centred at (538, 955), on a 1280x720 window; sampled
    // along its top edge, above the text.
    const float scale = static_cast<float>(kWidth) / 1920.0f;
    int red = 0, sampled = 0;
    for (float x = 538 - 245; x <= 538 + 245; x += 20) {
      const auto pixel = shot.At(static_cast<int>(x * scale), static_cast<int>(915 * scale));
      red += pixel.r > 120 && pixel.g < 80 && pixel.b < 80;
      ++sampled;
    }
    EXPECT_GT(red, sampled * 2 / 3) << red << " of " << sampled << " samples red";
  }
}

}  // namespace
}  // namespace bombo
