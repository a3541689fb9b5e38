#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ShellGame.h"
#include "TempDir.h"
#include "core/Prefs.h"
#include "presentation/Etiquetas.h"
#include "presentation/Idioma.h"
#include "scenes/JuegoScene.h"
#include "scenes/TituloScene.h"

namespace bombo {
namespace {

using test::ShellGame;
using test::TempDir;

constexpr const char* kLanguages[] = {"Spanish", "English", "French", "Portuguese"};

// Every word the game has for the language: its captions and its labels.
std::set<std::string> Words(int idioma) {
  std::set<std::string> words;
  const auto column = static_cast<std::size_t>(idioma);
  for (const auto& row : Idioma::kCaptions) words.emplace(row[column]);
  for (const auto& row : Etiquetas::kTabla) words.emplace(row[column]);
  return words;
}

// The words of the other languages that this one does not share: none may be on its screen.
std::set<std::string> Foreign(int idioma) {
  const std::set<std::string> own = Words(idioma);
  std::set<std::string> foreign;
  for (int other = 0; other < Etiquetas::kIdiomas; ++other)
    for (const std::string& word : Words(other))
      if (!own.contains(word)) foreign.insert(word);
  return foreign;
}

struct Text {
  std::string path;
  const UiElement* ui;
};

// Every text of the scene, shown or hidden, with its path.
void CollectTexts(const SceneObject& object, const std::string& path, std::vector<Text>& out) {
  const std::string here = path.empty() ? object.Name() : path + "/" + object.Name();
  if (const UiElement* ui = object.Ui(); ui && !ui->Text().empty()) out.push_back({here, ui});
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectTexts(*object.Child(i), here, out);
}

std::vector<Text> Texts(Scene& scene) {
  std::vector<Text> texts;
  for (std::size_t i = 0; i < scene.Root().ChildCount(); ++i)
    CollectTexts(*scene.Root().Child(i), "", texts);
  return texts;
}

// Fails for each text of the scene that is another language's word; returns how many texts are
// this language's own labels.
int ExpectOnlyOwnWords(Scene& scene, int idioma) {
  const std::set<std::string> foreign = Foreign(idioma);
  std::set<std::string> labels;
  for (const auto& row : Etiquetas::kTabla) labels.emplace(row[static_cast<std::size_t>(idioma)]);
  int own = 0;
  for (const Text& text : Texts(scene)) {
    EXPECT_FALSE(foreign.contains(text.ui->Text()))
        << kLanguages[idioma] << " shows \"" << text.ui->Text() << "\" at " << text.path;
    own += labels.contains(text.ui->Text());
  }
  return own;
}

class Labels : public ::testing::TestWithParam<int> {};

// The table itself: four words in every row, and a Spanish word that names one row only, so
// that a Spanish text finds its translation.
TEST(LabelTable, EveryRowHasFourWordsAndItsOwnSpanishWord) {
  std::set<std::string_view> spanish;
  for (const auto& row : Etiquetas::kTabla) {
    for (std::string_view word : row) EXPECT_FALSE(word.empty()) << row[0];
    EXPECT_TRUE(spanish.insert(row[0]).second) << row[0];
  }
  EXPECT_EQ(Etiquetas::Texto(Etiqueta::Menu, 1), "Menu");
  EXPECT_EQ(Etiquetas::Texto(Etiqueta::Menu, 7), "Menú");  // an unknown language reads Spanish
  EXPECT_EQ(Etiquetas::Con(Etiqueta::NoAlcanza, 1, {"340.0", "200.0"}),
            "Price 340.0\nBalance 200.0");
  EXPECT_EQ(Etiquetas::Traducir("Modo libre: juega sin gastar puntos", 2),
            "Mode libre : jouez sans dépenser de points");
  EXPECT_EQ(Etiquetas::Traducir("Bombo", 3), "Bombo");
}

// A game scene opened in the language: every text is the language's own, the scene's labels
// among them, the house banner included.
TEST_P(Labels, TheGameSceneOpensInTheStoredLanguage) {
  const int idioma = GetParam();
  TempDir dir;
  test::SeedStore(dir, [&](Prefs& prefs) { prefs.SetInt("IdiomaSelec", idioma); });
  ShellGame g(dir, test::kQuickAdverts, kJuego);
  g.driver.Frame();
  EXPECT_GE(ExpectOnlyOwnWords(g.scene(), idioma), 15);
  EXPECT_EQ(g.Object("Canvas/BtnMenu/Text").Ui()->Text(), Etiquetas::Texto(Etiqueta::Menu, idioma));
  EXPECT_EQ(g.Object("Canvas/Menu/BtnFxNombre").Ui()->Text(),
            Etiquetas::Texto(Etiqueta::Efectos, idioma));
  ASSERT_TRUE(g.RunUntilReal([&] { return g.Shown("Canvas/AnuncioBanner"); }));
  const std::string banner = g.Object("Canvas/AnuncioBanner/Texto").Ui()->Text();
  bool ours = false;
  for (const auto& row : Etiquetas::kTabla) ours |= row[static_cast<std::size_t>(idioma)] == banner;
  EXPECT_TRUE(ours) << "the banner reads \"" << banner << "\"";
  ExpectOnlyOwnWords(g.scene(), idioma);
}

// A flag switches every label with the captions, from Spanish to the language and back.
TEST_P(Labels, AFlagSwitchesEveryLabel) {
  const int idioma = GetParam();
  TempDir dir;
  ShellGame g(dir, test::kQuickAdverts, kJuego);
  g.driver.Frame();
  auto& language = g.Get<Idioma>("Canvas/Idioma");
  language.SelecIdioma(idioma);
  EXPECT_GE(ExpectOnlyOwnWords(g.scene(), idioma), 15);
  language.SelecIdioma(0);
  ExpectOnlyOwnWords(g.scene(), 0);
}

// The title scene speaks the language chosen in the game.
TEST_P(Labels, TheTitleSceneSpeaksTheStoredLanguage) {
  const int idioma = GetParam();
  TempDir dir;
  test::SeedStore(dir, [&](Prefs& prefs) { prefs.SetInt("IdiomaSelec", idioma); });
  ShellGame g(dir, test::kQuickAdverts, kTitulo);
  g.driver.Frame();
  EXPECT_GE(ExpectOnlyOwnWords(g.scene(), idioma), 1);
  EXPECT_EQ(g.Object("Canvas/BtnPlay/Text").Ui()->Text(),
            Etiquetas::Texto(Etiqueta::Jugar, idioma));
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, Labels, ::testing::Range(0, 4),
                         [](const auto& info) { return std::string(kLanguages[info.param]); });

}  // namespace
}  // namespace bombo
