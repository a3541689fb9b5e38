#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "DamagedStore.h"
#include "FileModes.h"
#include "SqlRows.h"
#include "TempDir.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/SqliteStorage.h"

namespace bombo {
namespace {

using test::TempDir;

// One run of the game against a store an earlier run left: the earlier run committed a balance
// of 997.5 and a saved ticket; then something goes wrong with the file before or while this run
// plays, and this run stores a balance of 995.0 every frame.
struct GameRun {
  TempDir dir;
  Log log;
  SqliteStorage* storage = nullptr;  // the open store's file, while it has one
  std::unique_ptr<Prefs> firstCopy;  // another copy of the game, when a case starts one
  sqlite3* other = nullptr;          // another program's connection, when a case opens one
  test::LockHolder holder{file()};   // another process holding the file's lock

  std::filesystem::path file() const { return dir / SqliteStorage::kFileName; }

  void EarlierRun() {
    Log quiet;
    auto prefs = Prefs::Open(dir.path(), quiet);
    prefs->SetFloat("Puntos", 997.5f);
    prefs->SetInt("GuardarBoleto", 1);
    prefs->SetInt("apuesta7", 1);
    prefs->SetInt("SpeedJuego", 3);
    ASSERT_TRUE(prefs->Commit());
  }
  // What Prefs::Open does, keeping a hand on the file for the full-disk case.
  std::unique_ptr<Prefs> Open() {
    auto opened = SqliteStorage::Open(dir.path(), log);
    storage = opened.storage.get();
    return std::make_unique<Prefs>(log, std::move(opened.storage), std::move(opened.entries),
                                   opened.problem);
  }
  std::string Query(const std::string& sql) { return test::SqlRows(file(), sql); }
  int LinesMentioning(std::string_view words) const {
    int count = 0;
    for (const auto& line : log.Captured()) count += line.find(words) != std::string::npos;
    return count;
  }

  ~GameRun() {
    if (other) sqlite3_close(other);
    chmod(dir.path().c_str(), 0700);
    chmod(file().c_str(), 0644);
  }

  void DamageTheIndex() { test::DamageThePrefsIndex(file()); }
};

struct Fault {
  const char* name;
  std::function<void(GameRun&)> before;  // after the earlier run, before this one opens
  std::function<void(GameRun&)> during;  // after this run opened the store
  float reads;                           // the balance this run starts from
  SaveProblem told;                      // why progress is not being saved
  const char* logSays;                   // the one line the log gets for it
  std::function<void(GameRun&)> mend;    // the player puts it right while the game runs
  float storedAtTheEnd;                  // 995.0 when this run's frame landed
};

const std::vector<Fault>& Faults() {
  static const std::vector<Fault> faults = {
      {"nothing wrong", {}, {}, 997.5f, SaveProblem::None, "", {}, 995.0f},
      {"read-only file",
       [](GameRun& r) { chmod(r.file().c_str(), 0444); },
       {},
       997.5f,
       SaveProblem::ReadOnly,
       "cannot write",
       [](GameRun& r) { chmod(r.file().c_str(), 0644); },
       997.5f},
      {"read-only folder",
       [](GameRun& r) { chmod(r.dir.path().c_str(), 0555); },
       {},
       997.5f,
       SaveProblem::ReadOnly,
       "cannot write",
       [](GameRun& r) { chmod(r.dir.path().c_str(), 0700); },
       997.5f},
      {"full disk",
       {},
       // The file may not grow any more; this run's frame writes more than fits.
       [](GameRun& r) { r.storage->LimitPages(std::stoi(r.Query("PRAGMA page_count"))); },
       997.5f,
       SaveProblem::DiskFull,
       "could not save",
       [](GameRun& r) { r.storage->LimitPages(1000000); },
       995.0f},
      {"damaged index",
       [](GameRun& r) { r.DamageTheIndex(); },
       {},
       997.5f,
       SaveProblem::None,
       "is damaged",
       {},
       995.0f},
      {"lock held by another process",
       {},
       [](GameRun& r) { r.holder.Hold(); },
       997.5f,
       SaveProblem::Busy,
       "could not save",
       [](GameRun& r) { r.holder.Release(); },
       995.0f},
      {"lock held by another connection",
       {},
       [](GameRun& r) {
         sqlite3_open_v2(r.file().c_str(), &r.other, SQLITE_OPEN_READWRITE, nullptr);
         ASSERT_EQ(sqlite3_exec(r.other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
       },
       997.5f,
       SaveProblem::Busy,
       "could not save",
       [](GameRun& r) { sqlite3_exec(r.other, "ROLLBACK", nullptr, nullptr, nullptr); },
       995.0f},
      {"second copy of the game",
       [](GameRun& r) { r.firstCopy = Prefs::Open(r.dir.path(), r.log); },
       {},
       997.5f,
       SaveProblem::OtherCopy,
       "another copy of the game",
       {},
       997.5f},
      {"values of the wrong kind",
       [](GameRun& r) {
         r.Query("UPDATE prefs SET value = 997 WHERE key = 'Puntos'");  // an int: exactly 997.0
         r.Query("UPDATE prefs SET value = 3.0 WHERE key = 'SpeedJuego'");
         r.Query(
             "INSERT INTO prefs VALUES('Vueltas', 'int', 1099511627776),"
             " ('VolumenFx', 'float', 'loud'), ('VolumenAudio', 'float', 1e39),"
             " ('BtnFx', 'int', x'01'), ('IdiomaSelec', 'int', 2.5)");
       },
       {},
       997.0f,
       SaveProblem::None,
       "Vueltas is left out: its stored value does not fit 32 bits",
       {},
       995.0f},
  };
  return faults;
}

TEST(StoreFaults, ThePlayerIsToldWhyNothingIsSavedAndNothingCommittedIsLost) {
  for (const auto& fault : Faults()) {
    SCOPED_TRACE(fault.name);
    GameRun run;
    run.log.Capture(true);
    run.EarlierRun();
    if (fault.before) fault.before(run);
    {
      test::FileModesApply modes;
      auto prefs = run.Open();
      if (fault.during) fault.during(run);
      EXPECT_EQ(prefs->GetFloat("Puntos"), fault.reads);
      EXPECT_EQ(prefs->GetInt("GuardarBoleto"), 1);
      EXPECT_EQ(prefs->GetInt("apuesta7"), 1);
      EXPECT_EQ(prefs->GetInt("SpeedJuego"), 3);

      prefs->SetFloat("Puntos", 995.0f);
      if (fault.told == SaveProblem::DiskFull)
        for (int i = 0; i < 20; ++i) prefs->SetInt(std::string(3000, 'k') + std::to_string(i), i);
      for (int frame = 0; frame < 100; ++frame) prefs->Commit();
      EXPECT_EQ(prefs->Problem(), fault.told) << SaveProblemText(prefs->Problem());
      if (*fault.logSays) {
        EXPECT_EQ(run.LinesMentioning(fault.logSays), 1);
      }
      // The same problem is logged once however many frames meet it.
      EXPECT_LE(run.LinesMentioning("could not save"), 1);
      EXPECT_LE(run.LinesMentioning("cannot write"), 1);
      if (fault.told == SaveProblem::OtherCopy) {
        run.firstCopy->SetInt("Vueltas", 4);
        EXPECT_TRUE(run.firstCopy->Commit());  // the first copy goes on saving
      }

      if (fault.mend) fault.mend(run);
      // Once mended, the pending frame lands; a store that could not be written at start stays
      // in memory and keeps saying why.
      prefs->Commit();
      if (prefs->Persistent()) {
        EXPECT_EQ(prefs->PendingCount(), 0u);
        EXPECT_EQ(prefs->Problem(), SaveProblem::None);
        EXPECT_EQ(run.LinesMentioning("saving works again"),
                  fault.told == SaveProblem::None ? 0 : 1);
      } else {
        EXPECT_EQ(prefs->Problem(), fault.told);
      }
    }
    run.firstCopy.reset();
    test::FileModesApply modes;
    Log quiet;
    auto after = Prefs::Open(run.dir.path(), quiet);
    EXPECT_EQ(after->GetFloat("Puntos"), fault.storedAtTheEnd);
    EXPECT_EQ(after->GetInt("GuardarBoleto"), 1);
    EXPECT_EQ(after->GetInt("apuesta7"), 1);
  }
}

}  // namespace
}  // namespace bombo
