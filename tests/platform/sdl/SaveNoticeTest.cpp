#include <gtest/gtest.h>

#include <string>

#include "DamagedStore.h"
#include "TempDir.h"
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

class SaveNoticeTest : public test::WindowFixture {
 protected:
  // The game scene on `prefs` after ten frames, drawn in the window, saved as `name` and checked
  // for the notice's red box down at the left.
  void ExpectTheBox(Log& log, Prefs& prefs, const std::string& name);
};

// How many samples along the top edge of the notice's box are its red.
int RedAlongTheBox(const Screenshot& shot, int width) {
  // The box: 504x90 reference pixels centred at (538, 955), on a 1280x720 window; sampled along
  // its top edge, above the text.
  const float scale = static_cast<float>(width) / 1920.0f;
  int red = 0;
  for (float x = 538 - 245; x <= 538 + 245; x += 20) {
    const auto pixel = shot.At(static_cast<int>(x * scale), static_cast<int>(915 * scale));
    red += pixel.r > 120 && pixel.g < 80 && pixel.b < 80;
  }
  return red;
}
constexpr int kSamples = 25;

void SaveNoticeTest::ExpectTheBox(Log& log, Prefs& prefs, const std::string& name) {
  Game game(log, prefs, 1, nullptr, Assets());
  AddScenes(game);
  game.LoadScene(kJuego);
  HeadlessDriver driver(game);
  driver.RunFrames(10);
  renderer().Draw(game.CurrentScene(), window().DrawableSize(), game.Clock().StepFraction());
  Screenshot shot = Screenshot::Capture(window().DrawableSize());
  window().Swap();
  EXPECT_TRUE(shot.SavePng(ShotFile(name)));
  const int red = RedAlongTheBox(shot, kWidth);
  EXPECT_GT(red, kSamples * 2 / 3) << red << " of " << kSamples << " samples red";
}

// The game scene of a second copy of the game, drawn in each language: the box down at the left
// says that progress is not being saved, in red over the scene.
TEST_F(SaveNoticeTest, TheNoticeIsDrawnDownAtTheLeftInThePlayersLanguage) {
  for (int idioma = 0; idioma < 4; ++idioma) {
    SCOPED_TRACE(idioma);
    Log log;
    Prefs prefs(log, nullptr, {{"IdiomaSelec", idioma}}, SaveProblem::OtherCopy);
    ExpectTheBox(log, prefs, "save-notice-" + std::to_string(idioma) + ".png");
  }
}

// A store found damaged at the start: the same box tells what the fresh store kept and lost.
TEST_F(SaveNoticeTest, TheSalvageOfADamagedStoreIsDrawnInTheSameBox) {
  for (int idioma = 0; idioma < 4; ++idioma) {
    SCOPED_TRACE(idioma);
    test::TempDir dir;
    Log log;
    {
      auto earlier = Prefs::Open(dir.path(), log);
      earlier->SetInt("IdiomaSelec", idioma);
      earlier->SetFloat("PrimerPuntos", 1.0f);
      earlier->SetFloat("Puntos", 997.5f);
      ASSERT_TRUE(earlier->Commit());
    }
    test::DamageThePrefsIndex(dir / "prefs.sqlite3");
    auto prefs = Prefs::Open(dir.path(), log);
    ASSERT_TRUE(prefs->Salvage().Happened());
    ExpectTheBox(log, *prefs, "salvage-notice-" + std::to_string(idioma) + ".png");
  }
}

}  // namespace
}  // namespace bombo
