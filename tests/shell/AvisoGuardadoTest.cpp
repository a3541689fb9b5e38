#include "shell/AvisoGuardado.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "DamagedStore.h"
#include "FileModes.h"
#include "ShellGame.h"
#include "TempDir.h"
#include "core/Prefs.h"
#include "platform/ui/UiElement.h"
#include "scenes/JuegoScene.h"
#include "scenes/TituloScene.h"

namespace bombo {
namespace {

using test::ShellGame;
using test::TempDir;

constexpr const char* kNotice = "Canvas/AvisoGuardado";

std::string NoticeText(ShellGame& g) {
  return g.Object(std::string(kNotice) + "/Text").Ui()->Text();
}

// A store an earlier run left in `dir`, in the language `idioma`, with its balance.
void EarlierRun(const TempDir& dir, int idioma) {
  test::SeedStore(dir, [&](Prefs& prefs) {
    prefs.SetInt("IdiomaSelec", idioma);
    prefs.SetFloat("PrimerPuntos", 1.0f);
    prefs.SetFloat("Puntos", 997.5f);
  });
}

TEST(AvisoGuardado, TheNoticeReadsInEveryLanguage) {
  EXPECT_EQ(AvisoGuardado::Texto(SaveProblem::ReadOnly, 1),
            "Progress is not being saved:\nthe save file or its folder is read-only");
  EXPECT_EQ(AvisoGuardado::Texto(SaveProblem::DiskFull, 0),
            "No se está guardando el progreso:\nel disco está lleno");
  EXPECT_EQ(AvisoGuardado::Texto(SaveProblem::OtherCopy, 2),
            "La progression n'est pas enregistrée :\nune autre copie du jeu utilise la même "
            "sauvegarde");
  EXPECT_EQ(AvisoGuardado::Texto(SaveProblem::Busy, 3),
            "O progresso não está sendo salvo:\noutro programa está bloqueando o arquivo");
  // Each problem has its own reason in each language.
  for (int idioma = 0; idioma < 4; ++idioma) {
    std::set<std::string> said;
    for (auto problem :
         {SaveProblem::ReadOnly, SaveProblem::DiskFull, SaveProblem::Busy, SaveProblem::OtherCopy,
          SaveProblem::NoLock, SaveProblem::NoPlace, SaveProblem::NewerGame, SaveProblem::Damaged,
          SaveProblem::NotKept, SaveProblem::NoAnswer, SaveProblem::Cleared, SaveProblem::Failed})
      EXPECT_TRUE(said.insert(AvisoGuardado::Texto(problem, idioma)).second);
  }
}

// A store file the player cannot write, in both scenes and every language: the game plays from
// its balance and says, in the player's language, that nothing is saved.
TEST(AvisoGuardado, AReadOnlyStoreIsSaidOnBothScenesInThePlayersLanguage) {
  for (const char* scene : {kTitulo, kJuego}) {
    for (int idioma = 0; idioma < 4; ++idioma) {
      SCOPED_TRACE(std::string(scene) + " in language " + std::to_string(idioma));
      TempDir dir;
      EarlierRun(dir, idioma);
      chmod((dir / "prefs.sqlite3").c_str(), 0444);
      test::FileModesApply modes;
      ShellGame g(dir, test::kQuickAdverts, scene);
      g.driver.Frame();
      EXPECT_TRUE(g.Shown(kNotice));
      EXPECT_EQ(NoticeText(g), AvisoGuardado::Texto(SaveProblem::ReadOnly, idioma));
      EXPECT_EQ(g.prefs->GetFloat("Puntos"), 997.5f);
    }
  }
}

// A store found damaged at the start: the game starts afresh from what it could read, and the
// window says what it kept and what was lost, in the player's language, for a while.
TEST(AvisoGuardado, ADamagedStoreIsToldWithWhatWasKeptAndLost) {
  TempDir dir;
  EarlierRun(dir, 1);
  test::DamageThePrefsIndex(dir / "prefs.sqlite3");
  ShellGame g(dir, test::kQuickAdverts, kJuego);
  g.driver.Frame();
  ASSERT_TRUE(g.prefs->Salvage().Happened());
  EXPECT_TRUE(g.Shown(kNotice));
  EXPECT_EQ(NoticeText(g),
            "Damaged save\nkept 0 draws and 3 settings\nlost 0 draws and 0 settings");
  EXPECT_EQ(g.prefs->GetFloat("Puntos"), 997.5f);
  StoreSalvage nothing;
  nothing.nothingRead = true;
  EXPECT_EQ(AvisoGuardado::Texto(nothing, 0),
            "Partida dañada\nno se pudo leer nada\nel juego empieza de nuevo");
}

// The browser refused to keep the save in its storage (its quota, a private window's rules):
// the notice says so in the player's language, and goes once the browser keeps a write again.
TEST(AvisoGuardado, ABrowserThatRefusesTheSaveIsSaidInThePlayersLanguage) {
  const char* said[] = {
      "No se está guardando el progreso:\nel navegador se negó a guardarlo",
      "Progress is not being saved:\nthe browser refused to store it",
      "La progression n'est pas enregistrée :\nle navigateur a refusé de l'enregistrer",
      "O progresso não está sendo salvo:\no navegador se recusou a guardá-lo"};
  TempDir dir;
  EarlierRun(dir, 0);
  ShellGame g(dir, test::kQuickAdverts, kJuego);
  g.driver.Frame();
  ASSERT_FALSE(g.Shown(kNotice));
  g.prefs->CopyProblem(SaveProblem::NotKept);
  for (int idioma : {0, 1, 2, 3, 0}) {
    SCOPED_TRACE("language " + std::to_string(idioma));
    g.prefs->SetInt("IdiomaSelec", idioma);
    g.driver.Frame();
    EXPECT_TRUE(g.Shown(kNotice));
    EXPECT_EQ(NoticeText(g), said[idioma]);
  }
  // A copy the browser never answers, and a storage cleared under the game, in their own words.
  g.prefs->SetInt("IdiomaSelec", 1);
  g.prefs->CopyProblem(SaveProblem::NoAnswer);
  g.driver.Frame();
  EXPECT_EQ(NoticeText(g), "Progress is not being saved:\nthe browser does not answer");
  g.prefs->CopyProblem(SaveProblem::Cleared);
  g.driver.Frame();
  EXPECT_EQ(NoticeText(g), "The browser's storage was cleared:\nthe save is written there again");
  g.prefs->CopyProblem(SaveProblem::None);
  g.driver.Frame();
  EXPECT_FALSE(g.Shown(kNotice));
}

TEST(AvisoGuardado, NothingIsSaidWhileSavingWorks) {
  TempDir dir;
  EarlierRun(dir, 1);
  ShellGame g(dir, test::kQuickAdverts, kJuego);
  g.driver.RunFor(2.0);
  EXPECT_FALSE(g.Shown(kNotice));
  EXPECT_EQ(g.prefs->Problem(), SaveProblem::None);
}

TEST(AvisoGuardado, ASecondCopyOfTheGameSaysSo) {
  TempDir dir;
  EarlierRun(dir, 1);
  Log quiet;
  auto firstCopy = Prefs::Open(dir.path(), quiet);
  ShellGame g(dir, test::kQuickAdverts, kJuego);
  g.driver.Frame();
  EXPECT_TRUE(g.Shown(kNotice));
  EXPECT_EQ(NoticeText(g),
            "Progress is not being saved:\nanother copy of the game is using the same save");
  // A flag changes the language of the notice with everything else.
  g.prefs->SetInt("IdiomaSelec", 0);
  g.driver.Frame();
  EXPECT_EQ(NoticeText(g),
            "No se está guardando el progreso:\notra copia del juego usa la misma partida");
}

// Another program holds the store's lock: a moment of it is no news, a long hold is said, and
// the notice goes once the pending frame has landed.
TEST(AvisoGuardado, ALockHeldByAnotherProgramIsSaidOnlyWhenItLasts) {
  TempDir dir;
  EarlierRun(dir, 1);
  ShellGame g(dir, test::kQuickAdverts, kJuego);
  g.driver.Frame();
  sqlite3* other = nullptr;
  sqlite3_open_v2((dir / "prefs.sqlite3").c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  g.prefs->SetInt("Vueltas", 3);
  g.driver.Frame();
  EXPECT_EQ(g.prefs->Problem(), SaveProblem::Busy);
  EXPECT_FALSE(g.Shown(kNotice));  // held for less than a second so far
  EXPECT_TRUE(g.RunUntilReal([&] { return g.Shown(kNotice); }));
  EXPECT_EQ(NoticeText(g),
            "Progress is not being saved:\nanother program is holding the save file");
  EXPECT_GT(g.prefs->PendingCount(), 0u);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(g.RunUntilReal([&] { return !g.Shown(kNotice); }));
  EXPECT_EQ(g.prefs->PendingCount(), 0u);
  Log quiet;  // a second copy reads what the first has stored
  EXPECT_EQ(Prefs::Open(dir.path(), quiet)->GetInt("Vueltas"), 3);
}

}  // namespace
}  // namespace bombo
