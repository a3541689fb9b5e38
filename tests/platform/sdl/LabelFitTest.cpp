#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>

#include "ShellGame.h"
#include "TempDir.h"
#include "core/DrawCode.h"
#include "core/Prefs.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/UiRenderer.h"
#include "presentation/Etiquetas.h"
#include "presentation/Idioma.h"
#include "scenes/JuegoScene.h"
#include "scenes/TituloScene.h"
#include "shell/AvisoGuardado.h"
#include "ticket/Formato.h"

namespace bombo {
namespace {

// The code of a typical match (Play, then the automatic drawing late) at the largest seed a
// later draw takes, the whole ticket marked: on two lines, as the history shows it, or on one.
std::string LongestCode(bool twoLines) {
  FinishedDraw draw;
  draw.seed = 999'999'999;
  draw.speed = 4;
  draw.turns = 10;
  for (int n = 1; n <= 25; ++n) draw.marks.push_back(n);
  draw.presses = std::vector<DrawPress>{{99, "Play"}, {99999, "Auto"}};
  const std::string code = *DrawCode::Of(draw);
  const std::size_t cut = code.find('.') + 1;
  return twoLines ? code.substr(0, cut) + "\n" + code.substr(cut) : code;
}

using test::ShellGame;
using test::TempDir;

constexpr const char* kLanguages[] = {"Spanish", "English", "French", "Portuguese"};

// The game's own typeface, measured as the window draws it: no window is opened.
class LabelFit : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    session_ = std::make_unique<SdlSession>();
    const std::filesystem::path fonts = std::filesystem::path(BOMBO_TEST_ASSETS_DIR) / "fonts";
    fonts_ = std::make_unique<Fonts>(fonts / "DejaVuSans.ttf", fonts / "DejaVuSans-Bold.ttf");
  }
  static void TearDownTestSuite() {
    fonts_.reset();
    session_.reset();
  }

  // `text` at `pixels` lies within the strip.
  static void ExpectFits(const std::string& text, const UiElement& strip, int pixels);
  // Every text of the scene, shown or hidden, lies within its box on the reference screen.
  static void ExpectEveryTextFits(const SceneObject& object, const std::string& path, int& texts) {
    const std::string here = path + "/" + object.Name();
    if (const UiElement* ui = object.Ui(); ui && !ui->Text().empty()) {
      const float scale = object.WorldScale();
      const glm::vec2 box = ui->Size() * scale;
      int pixels = static_cast<int>(std::lround(ui->FontSize() * scale));
      // A caption that shrinks to fit is drawn at the height at which it fits across.
      if (ui->ShrinksToFit())
        pixels = UiRenderer::FittedSize(pixels, box.x, [&](int height) {
          return static_cast<float>(fonts_->Measure(ui->Text(), height).x);
        });
      const glm::ivec2 drawn = fonts_->Measure(ui->Text(), pixels);
      EXPECT_TRUE(drawn.x <= box.x && drawn.y <= box.y)
          << "\"" << ui->Text() << "\" at " << here << " takes " << drawn.x << "x" << drawn.y
          << " at " << pixels << " px in a box of " << box.x << "x" << box.y;
      ++texts;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
      ExpectEveryTextFits(*object.Child(i), here, texts);
  }

  static void ExpectSceneFits(const char* sceneName, int idioma) {
    TempDir dir;
    test::SeedStore(dir, [&](Prefs& prefs) { prefs.SetInt("IdiomaSelec", idioma); });
    ShellGame g(dir, test::kQuickAdverts, sceneName);
    g.driver.Frame();
    // The labels written during a match, at their longest: the top prize, large, a refusal of
    // the dearest ticket, and the largest balance the game can hold.
    if (std::string(sceneName) == kJuego) {
      g.Object("Canvas/Premios/Destello/Grande/Text")
          .Ui()
          ->SetText(Etiquetas::Con(Etiqueta::PremioGanado, idioma, {"2500000"}));
      g.Object("Canvas/Boleto/BtnPremioPadre/BtnPublicidad/Rechazo/Text")
          .Ui()
          ->SetText(Etiquetas::Con(Etiqueta::NoAlcanza, idioma, {"38760.0", "38759.9"}));
      // The history's longest line: the largest draw number, fifteen matches, the top prize.
      const std::string history = "Canvas/HistorialVer/";
      const std::string line = history + "Lista/Fila0/";
      for (const auto& [path, text] : std::initializer_list<std::pair<std::string, std::string>>{
               {line + "BtnCompartir", LongestCode(true)},
               {"Canvas/BoletoFinal/Tablero/TexSorteo",
                Etiquetas::Con(Etiqueta::Sorteo, idioma, {LongestCode(false)})},
               {line + "Bola1", "25"},
               {line + "TexAciertos", "15"},
               {"Canvas/Boleto/BtnPremioPadre/TexPuntos", FormatoF1(FLT_MAX)},
               {"Canvas/BoletoFinal/Tablero/Resultado/TexPuntosMi", FormatoGeneral(FLT_MAX)},
               {line + "TexPremio", "2500000"},
               {history + "Lista/TexPagina", "5 / 5"},
               {history + "Frecuencia/25/Veces", "99999"},
               {history + "Frecuencia/TexTotal",
                Etiquetas::Con(Etiqueta::HistorialTotal, idioma, {"99999"})}})
        g.Object(path + "/Text").Ui()->SetText(text);
    }
    int texts = 0;
    ExpectEveryTextFits(g.scene().Root(), "", texts);
    EXPECT_GT(texts, 2);
  }

  static inline std::unique_ptr<SdlSession> session_;
  static inline std::unique_ptr<Fonts> fonts_;
};

TEST_P(LabelFit, EveryLabelOfTheGameSceneFitsItsBox) {
  ExpectSceneFits(kJuego, GetParam());
}

void LabelFit::ExpectFits(const std::string& text, const UiElement& strip, int pixels) {
  const glm::ivec2 drawn = fonts_->Measure(text, pixels);
  EXPECT_TRUE(drawn.x <= strip.Size().x && drawn.y <= strip.Size().y)
      << "\"" << text << "\" takes " << drawn.x << "x" << drawn.y << " in a strip of "
      << strip.Size().x << "x" << strip.Size().y;
}

TEST_P(LabelFit, EveryLabelOfTheTitleSceneFitsItsBox) {
  ExpectSceneFits(kTitulo, GetParam());
}

// The notice that progress is not being saved is empty while saving works: each of its texts must
// fit its strip too.
TEST_P(LabelFit, EverySaveNoticeFitsItsStrip) {
  const int idioma = GetParam();
  TempDir dir;
  ShellGame g(dir, test::kQuickAdverts, kJuego);
  g.driver.Frame();
  const UiElement& strip = *g.Object("Canvas/AvisoGuardado/Text").Ui();
  const int pixels = static_cast<int>(std::lround(strip.FontSize()));
  for (auto problem :
       {SaveProblem::ReadOnly, SaveProblem::DiskFull, SaveProblem::Busy, SaveProblem::OtherCopy,
        SaveProblem::NoLock, SaveProblem::NoPlace, SaveProblem::NewerGame, SaveProblem::Damaged,
        SaveProblem::NotKept, SaveProblem::NoAnswer, SaveProblem::Cleared, SaveProblem::Failed}) {
    ExpectFits(AvisoGuardado::Texto(problem, idioma), strip, pixels);
  }
  // And what the salvage of a damaged save kept and lost, at its longest.
  StoreSalvage salvage;
  salvage.drawsKept = 12345;
  salvage.settingsKept = 233;
  salvage.drawsLost = 12345;
  salvage.settingsLost = 233;
  ExpectFits(AvisoGuardado::Texto(salvage, idioma), strip, pixels);
  salvage.settingsLost = -1;
  ExpectFits(AvisoGuardado::Texto(salvage, idioma), strip, pixels);
  salvage.balanceFromDraw = 123456.5;
  ExpectFits(AvisoGuardado::Texto(salvage, idioma), strip, pixels);
  salvage.balanceFromDraw.reset();
  salvage.nothingRead = true;
  ExpectFits(AvisoGuardado::Texto(salvage, idioma), strip, pixels);
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, LabelFit, ::testing::Range(0, 4),
                         [](const auto& info) { return std::string(kLanguages[info.param]); });

}  // namespace
}  // namespace bombo
