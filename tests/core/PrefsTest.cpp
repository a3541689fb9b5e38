#include "core/Prefs.h"
#include "core/StoreSchema.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "SqlRows.h"
#include "TempDir.h"
#include "core/Log.h"
#include "core/SqliteStorage.h"

namespace bombo {
namespace {

using test::TempDir;

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict inside `"k" + std::string`.
std::string Key(int i) {
  std::string key = "k";
  key += std::to_string(i);
  return key;
}

class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() { log.Capture(true); }
  std::unique_ptr<Prefs> Open() { return Prefs::Open(dir.path(), log); }
  // Runs a query on the store's file with a connection of its own, as any SQLite tool would.
  std::string Query(const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((dir / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string result = test::SqlRows(db, sql);
    sqlite3_close(db);
    return result;
  }
  // A store on the real file, its storage at hand in `storage`, with a balance of 1000 committed.
  std::unique_ptr<Prefs> OpenHolding1000(SqliteStorage*& storage) {
    auto opened = SqliteStorage::Open(dir.path(), log);
    storage = opened.storage.get();
    if (!storage) return nullptr;
    auto prefs = std::make_unique<Prefs>(log, std::move(opened.storage), std::move(opened.entries));
    prefs->SetFloat("Puntos", 1000.0f);
    return prefs->Commit() ? std::move(prefs) : nullptr;
  }
  bool LogMentions(std::string_view words) {
    for (const auto& line : log.Captured())
      if (line.find(words) != std::string::npos) return true;
    return false;
  }

  TempDir dir;
  Log log;
};

TEST_F(PrefsTest, AbsentKeysReadZero) {
  Prefs prefs(log);
  EXPECT_EQ(prefs.GetInt("Puntos"), 0);
  EXPECT_EQ(prefs.GetFloat("Puntos"), 0.0f);
  EXPECT_FALSE(prefs.HasKey("Puntos"));
}

TEST_F(PrefsTest, KeysAreCaseSensitiveAndKeepTheirKind) {
  Prefs prefs(log);
  prefs.SetInt("Guardar1", 1);
  prefs.SetInt("guardar1", 7);
  prefs.SetFloat("VolumenTotal", 1.0f);
  EXPECT_EQ(prefs.GetInt("Guardar1"), 1);
  EXPECT_EQ(prefs.GetInt("guardar1"), 7);
  // A float read as an int is allowed, reads as the whole number it holds and is logged.
  EXPECT_EQ(prefs.GetInt("VolumenTotal"), 1);
  EXPECT_TRUE(LogMentions("VolumenTotal holds a float"));
  EXPECT_EQ(prefs.GetFloat("VolumenTotal"), 1.0f);
}

TEST_F(PrefsTest, ValuesSurviveAReopenWithTheirKinds) {
  {
    auto prefs = Open();
    ASSERT_TRUE(prefs->Persistent());
    prefs->SetInt("SpeedJuego", -2147483647 - 1);
    prefs->SetInt("Vueltas", 2147483647);
    prefs->SetFloat("Puntos", 997.5f);
    prefs->SetFloat("VolumenFx", std::numeric_limits<float>::quiet_NaN());
    prefs->SetFloat("Tiny", 1.17549435e-38f);
    EXPECT_TRUE(prefs->Commit());
  }
  auto prefs = Open();
  EXPECT_EQ(prefs->GetInt("SpeedJuego"), -2147483647 - 1);
  EXPECT_EQ(prefs->GetInt("Vueltas"), 2147483647);
  EXPECT_EQ(prefs->GetFloat("Puntos"), 997.5f);
  EXPECT_TRUE(std::isnan(prefs->GetFloat("VolumenFx")));
  EXPECT_EQ(prefs->GetFloat("Tiny"), 1.17549435e-38f);
  EXPECT_EQ(Query("SELECT type, value FROM prefs WHERE key = 'Puntos'"), "float|997.5\n");
  EXPECT_EQ(Query("PRAGMA user_version"), std::to_string(StoreSchema::Version()) + "\n");
}

TEST_F(PrefsTest, OnlyCommittedWritesReachTheFile) {
  auto prefs = Open();
  prefs->SetInt("Publicidad", 2);
  EXPECT_EQ(prefs->GetInt("Publicidad"), 2);  // reads see a write at once
  EXPECT_EQ(Query("SELECT count(*) FROM prefs"), "0\n");
  prefs->Commit();
  EXPECT_EQ(Query("SELECT value FROM prefs WHERE key = 'Publicidad'"), "2\n");
}

TEST_F(PrefsTest, AThousandWritesInAFrameAreOneTransaction) {
  auto prefs = Open();
  for (int i = 0; i < 1000; ++i) prefs->SetInt(Key(i % 100), i);
  EXPECT_EQ(prefs->PendingCount(), 100u);
  EXPECT_TRUE(prefs->Commit());
  EXPECT_EQ(prefs->PendingCount(), 0u);
  EXPECT_EQ(Query("SELECT count(*), sum(value) FROM prefs"), "100|94950\n");
}

TEST_F(PrefsTest, KeysAreNeverPartOfTheSql) {
  auto prefs = Open();
  const std::string evil = "x'); DROP TABLE prefs; --";
  prefs->SetInt(evil, 5);
  prefs->Commit();
  auto again = Open();
  EXPECT_EQ(again->GetInt(evil), 5);
}

TEST_F(PrefsTest, AFileThatIsNotAStoreIsMovedAsideAndAFreshOneStarts) {
  std::ofstream(dir / "prefs.sqlite3") << "this is not a database, just a text file of some length";
  auto prefs = Open();
  EXPECT_TRUE(prefs->Persistent());
  EXPECT_EQ(prefs->GetFloat("Puntos"), 0.0f);
  std::filesystem::path moved;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-"))
      moved = entry.path();
  ASSERT_FALSE(moved.empty());
  EXPECT_TRUE(LogMentions(moved.string()));
  prefs->SetInt("NewApp", 1);
  prefs->Commit();
  EXPECT_EQ(Open()->GetInt("NewApp"), 1);
}

TEST_F(PrefsTest, ADamagedDatabaseIsMovedAside) {
  {
    auto prefs = Open();
    for (int i = 0; i < 2000; ++i) prefs->SetInt("key" + std::to_string(i), i);
    prefs->Commit();
  }
  // Overwrite the middle of the file: the header stays valid, the pages do not.
  {
    std::fstream file(dir / "prefs.sqlite3", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(4096 + 100);
    std::string junk(8192, '\x5a');
    file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  auto prefs = Open();
  EXPECT_TRUE(prefs->Persistent());
  EXPECT_TRUE(LogMentions("moved it aside"));
  // What the junk left of the rows comes back as it was (here it fell on the key's index).
  int kept = 0;
  for (int i = 1; i < 2000; ++i) {
    const int value = prefs->GetInt("key" + std::to_string(i));
    EXPECT_TRUE(value == i || value == 0) << "key" << i << " is " << value;
    kept += value == i;
  }
  EXPECT_GT(kept, 1000);
}

TEST_F(PrefsTest, AnUnusableDirectoryRunsInMemoryAndSaysSo) {
  // A path below a regular file can never be created, even by root.
  std::ofstream(dir / "file") << "x";
  auto prefs = Prefs::Open(dir / "file" / "bombo", log);
  EXPECT_FALSE(prefs->Persistent());
  EXPECT_TRUE(LogMentions("playing on without saving"));
  prefs->SetFloat("Puntos", 12.5f);
  EXPECT_EQ(prefs->GetFloat("Puntos"), 12.5f);
  EXPECT_TRUE(prefs->Commit());
}

TEST_F(PrefsTest, AFullDiskKeepsTheFrameAndRetriesIt) {
  SqliteStorage* storage = nullptr;
  const auto store = OpenHolding1000(storage);
  ASSERT_TRUE(store);
  Prefs& prefs = *store;

  storage->LimitPages(3);  // the file may not grow any more
  const std::string big(3000, 'k');
  for (int i = 0; i < 20; ++i) prefs.SetInt(big + std::to_string(i), i);
  prefs.SetFloat("Puntos", 960.0f);
  EXPECT_FALSE(prefs.Commit());
  EXPECT_FALSE(prefs.Commit());  // retried at the next frame, still full
  EXPECT_GT(prefs.PendingCount(), 0u);
  EXPECT_TRUE(LogMentions("could not save"));
  EXPECT_EQ(Query("SELECT value FROM prefs WHERE key = 'Puntos'"), "1000.0\n");

  storage->LimitPages(1000000);  // space again
  EXPECT_TRUE(prefs.Commit());
  EXPECT_EQ(Query("SELECT value FROM prefs WHERE key = 'Puntos'"), "960.0\n");
  EXPECT_EQ(Query("SELECT count(*) FROM prefs"), "21\n");
}

// The browser keeps its own copy of the file and may refuse it a write (its quota): the file
// takes every write, but nothing is being saved until the copy keeps one again. A write is not
// retried for it (the copy takes the whole file), and a problem of the file itself is what is
// said while it lasts.
TEST_F(PrefsTest, ACopyThatRefusesTheWritesIsNotSavingUntilItKeepsOneAgain) {
  SqliteStorage* storage = nullptr;
  const auto store = OpenHolding1000(storage);
  ASSERT_TRUE(store);
  Prefs& prefs = *store;

  prefs.CopyProblem(SaveProblem::NotKept);
  EXPECT_EQ(prefs.Problem(), SaveProblem::NotKept);
  EXPECT_TRUE(LogMentions("could not save (the browser refused to store it)"));
  prefs.SetFloat("Puntos", 960.0f);
  EXPECT_TRUE(prefs.Commit());
  EXPECT_EQ(prefs.PendingCount(), 0u);
  EXPECT_EQ(prefs.Problem(), SaveProblem::NotKept);
  EXPECT_EQ(Query("SELECT value FROM prefs WHERE key = 'Puntos'"), "960.0\n");

  storage->LimitPages(3);  // the file's own problem comes first while it lasts
  const std::string big(3000, 'k');
  for (int i = 0; i < 20; ++i) prefs.SetInt(big + std::to_string(i), i);
  EXPECT_FALSE(prefs.Commit());
  EXPECT_EQ(prefs.Problem(), SaveProblem::DiskFull);
  prefs.CopyProblem(SaveProblem::None);
  EXPECT_EQ(prefs.Problem(), SaveProblem::DiskFull);
  prefs.CopyProblem(SaveProblem::NotKept);
  storage->LimitPages(1000000);
  EXPECT_TRUE(prefs.Commit());
  EXPECT_EQ(prefs.Problem(), SaveProblem::NotKept);

  prefs.CopyProblem(SaveProblem::NoAnswer);  // the copy's latest word is what is said
  EXPECT_TRUE(prefs.Commit());
  EXPECT_EQ(prefs.Problem(), SaveProblem::NoAnswer);
  EXPECT_TRUE(LogMentions("could not save (the browser does not answer)"));
  prefs.CopyProblem(SaveProblem::None);
  EXPECT_EQ(prefs.Problem(), SaveProblem::None);
  EXPECT_TRUE(LogMentions("saving works again"));
  prefs.SetFloat("Puntos", 957.5f);
  EXPECT_TRUE(prefs.Commit());
  EXPECT_EQ(prefs.Problem(), SaveProblem::None);
}

// A store meant to live in memory saves nothing, and no copy's word changes that.
TEST_F(PrefsTest, AStoreInMemoryHasNoCopyToRefuse) {
  Prefs prefs(log);
  prefs.CopyProblem(SaveProblem::NotKept);
  prefs.SetFloat("Puntos", 960.0f);
  EXPECT_TRUE(prefs.Commit());
  EXPECT_EQ(prefs.Problem(), SaveProblem::None);
}

// A write that finds the file damaged (SQLite's "malformed") hands every value of the run to a
// fresh file, with the damaged one moved aside.
TEST_F(PrefsTest, AFileFoundDamagedByAWriteIsReplacedByOneWithEveryValue) {
  auto opened = SqliteStorage::Open(dir.path(), log);
  ASSERT_TRUE(opened.storage);
  auto& storage = *opened.storage;
  const std::vector<PrefEntry> everything{{"Puntos", 960.0f}, {"GuardarBoleto", 1}};
  EXPECT_EQ(storage.StartAfresh(everything, {}), SaveProblem::None);
  EXPECT_TRUE(LogMentions("turned out damaged; moved it aside as"));
  // The damaged file is kept as it was, its log beside it.
  int moved = 0, logs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const auto name = entry.path().filename().string();
    if (!name.starts_with("prefs.sqlite3.corrupt-")) continue;
    logs += name.ends_with("-wal");
    moved += !name.ends_with("-wal") && !name.ends_with("-shm");
  }
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(logs, 1);
  EXPECT_EQ(Query("SELECT key, value FROM prefs ORDER BY key"), "GuardarBoleto|1\nPuntos|960.0\n");
  // The storage goes on writing into the fresh file.
  const std::vector<PrefEntry> frame{{"Puntos", 957.5f}};
  EXPECT_EQ(storage.Write(frame, {}, {}), SaveProblem::None);
  EXPECT_EQ(Query("SELECT value FROM prefs WHERE key = 'Puntos'"), "957.5\n");
}

// A child commits frames as fast as it can and reports each committed frame through a pipe;
// the parent kills it mid-stream. Every reported frame must be in the file, the file must pass
// integrity_check, and every frame must be whole (all its keys from the same frame).
TEST_F(PrefsTest, AKilledProcessLosesNoCommittedFrame) {
  constexpr int kKeys = 40;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    Log childLog;
    auto prefs = Prefs::Open(dir.path(), childLog);
    for (int frame = 1;; ++frame) {
      for (int k = 0; k < kKeys; ++k) prefs->SetInt(Key(k), frame);
      prefs->SetInt("frame", frame);
      if (!prefs->Commit()) _exit(3);
      if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(4);
    }
  }
  close(fds[1]);
  int reported = 0, frame = 0;
  while (reported < 150 && read(fds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  while (read(fds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;

  EXPECT_EQ(Query("PRAGMA integrity_check"), "ok\n");
  auto prefs = Open();
  const int stored = prefs->GetInt("frame");
  EXPECT_GE(stored, reported);
  for (int k = 0; k < kKeys; ++k) EXPECT_EQ(prefs->GetInt(Key(k)), stored);
}

}  // namespace
}  // namespace bombo
