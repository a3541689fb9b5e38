#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "DamagedStore.h"
#include "FaultyFiles.h"
#include "RawDraws.h"
#include "SqlRows.h"
#include "TempDir.h"
#include "core/DrawHistory.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/SqliteStorage.h"
#include "core/StoreFiles.h"

namespace bombo {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

constexpr float kStart = 1000.0f;

FinishedDraw Draw(int i) {
  FinishedDraw draw;
  draw.time = 1'798'000'000 + i;
  draw.seed = static_cast<std::uint64_t>(i) * 7919u;
  draw.speed = 3;
  draw.turns = 1;
  for (int n = 0; n < 15; ++n) draw.numbers.push_back((i + n * 7) % 25 + 1);
  for (int n = 1; n <= 15; ++n) draw.marks.push_back(n);
  draw.matches = {1, 2};
  draw.price = 2.5;
  draw.prize = i % 5 == 0 ? 5 : 0;
  draw.balance = kStart - 2.5 * i + 5.0 * (i / 5);
  draw.presses = std::vector<DrawPress>{{0, "Play"}, {static_cast<std::uint64_t>(100 + i), "Auto"}};
  return draw;
}

// A store of `draws` draws, kept one match at a time, its balance the last draw's.
void MakeStore(const fs::path& dir, int draws) {
  Log quiet;
  auto prefs = Prefs::Open(dir, quiet);
  prefs->SetInt("GuardarBoleto", 1);
  for (int i = 1; i <= draws; ++i) {
    prefs->KeepDraw(Draw(i));
    prefs->SetFloat("Puntos", static_cast<float>(Draw(i).balance));
    ASSERT_TRUE(prefs->Commit());
  }
}

long DrawsIn(const fs::path& dir) {
  const auto rows = test::SqlRows(dir / SqliteStorage::kFileName, "SELECT count(*) FROM draws");
  return rows.empty() ? 0 : std::stol(rows);
}

void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

// What the next start finds after a run that was stopped or starved: every draw the damaged
// file held readable, and a balance no lower than it had.
struct Found {
  long draws;
  float balance;
};
Found NextStart(const fs::path& dir) {
  Log log;
  auto prefs = Prefs::Open(dir, log);
  return {DrawsIn(dir), prefs->GetFloat("Puntos")};
}

// Runs the salvage of the store in `dir` in a child process over the faulty file layer; true
// when it ran to its end without meeting the kill. `midGame`: the store opens whole, and a write
// then finds it damaged and starts afresh with every value of the run.
bool SalvageIn(const fs::path& dir, long killAt, long fullFrom, long* steps = nullptr,
               bool midGame = false) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    Log log;
    SqliteStorage::Opened opened;
    if (midGame) opened = SqliteStorage::Open(dir, log);
    test::FaultyFiles::Get().Install(killAt, fullFrom);
    // The store's own renames, second names and syncs are steps too.
    StoreFiles::Watch([](bool needsSpace) { return test::FaultyFiles::Get().Step(needsSpace); });
    if (midGame) {
      opened.storage->StartAfresh(opened.entries, {});
      const long done = test::FaultyFiles::Get().steps();
      if (write(pipeFds[1], &done, sizeof done) != sizeof done) _exit(2);
      _exit(0);
    }
    auto prefs = Prefs::Open(dir, log);
    prefs->SetFloat("Puntos", prefs->GetFloat("Puntos"));
    prefs->Commit();
    const long done = test::FaultyFiles::Get().steps();
    if (write(pipeFds[1], &done, sizeof done) != sizeof done) _exit(2);
    _exit(0);
  }
  close(pipeFds[1]);
  long done = 0;
  const bool finished = read(pipeFds[0], &done, sizeof done) == sizeof done;
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (steps) *steps = done;
  return finished && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class SalvageFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeStore(original.path(), kDraws);
    test::DamageThePrefsIndex(original / SqliteStorage::kFileName);
    balance = static_cast<float>(Draw(kDraws).balance);
  }
  static constexpr int kDraws = 20;
  TempDir original, work;
  float balance = 0;
};

// Stopped at each file operation of the salvage in turn (and of the first frame after it), the
// next start still has every draw and the balance.
TEST_F(SalvageFaults, AKillAtAnyStepLosesNoDrawAndNoPoint) {
  long total = 0;
  CopyFolder(original.path(), work / "run");
  ASSERT_TRUE(SalvageIn(work / "run", 0, 0, &total));
  ASSERT_GT(total, 3);
  long lostDraws = 0, runsLosing = 0;
  for (long k = 1; k <= total; ++k) {
    CopyFolder(original.path(), work / "run");
    EXPECT_FALSE(SalvageIn(work / "run", k, 0)) << "step " << k << " was not met";
    const Found found = NextStart(work / "run");
    EXPECT_GE(found.draws, kDraws) << "killed at step " << k << " of " << total;
    EXPECT_GE(found.balance, balance) << "killed at step " << k << " of " << total;
    if (found.draws < kDraws || found.balance < balance) ++runsLosing;
    lostDraws += std::max(0L, kDraws - found.draws);
  }
  std::printf("kill during the salvage: %ld runs, %ld salvages killed, %ld lost draws or points, "
              "%ld draws lost in all\n",
              total, total, runsLosing, lostDraws);
}

// A disk that fills up at any step of it: the salvage may fail, but nothing is lost by it.
TEST_F(SalvageFaults, AFullDiskAtAnyStepLosesNoDrawAndNoPoint) {
  long total = 0;
  CopyFolder(original.path(), work / "run");
  ASSERT_TRUE(SalvageIn(work / "run", 0, 0, &total));
  long levelsLosing = 0;
  for (long k = 1; k <= total; ++k) {
    CopyFolder(original.path(), work / "run");
    SalvageIn(work / "run", 0, k);
    const Found found = NextStart(work / "run");
    EXPECT_GE(found.draws, kDraws) << "full from step " << k << " of " << total;
    EXPECT_GE(found.balance, balance) << "full from step " << k << " of " << total;
    levelsLosing += found.draws < kDraws || found.balance < balance;
  }
  std::printf("full disk during the salvage: %ld levels, %ld of them lost draws or points\n", total,
              levelsLosing);
}

// A copy whose lock file is taken from under it (removed, or replaced by another file) stops
// writing before its next commit, so that a second copy's progress is never overwritten.
TEST(StoreLock, ACopyWhoseLockFileIsGoneStopsWritingAndSaysSo) {
  for (const bool replaced : {false, true}) {
    TempDir dir;
    Log log;
    log.Capture(true);
    auto first = Prefs::Open(dir.path(), log);
    first->SetFloat("Puntos", 992.5f);
    ASSERT_TRUE(first->Commit());
    const auto lock = dir / SqliteStorage::kLockFileName;
    fs::remove(lock);
    if (replaced) std::ofstream(lock) << "another file";
    Log otherLog;
    auto second = Prefs::Open(dir.path(), otherLog);
    ASSERT_TRUE(second->Persistent()) << "the second copy takes a lock of its own";
    second->SetFloat("Puntos", 990.0f);
    ASSERT_TRUE(second->Commit());
    first->SetFloat("Puntos", 987.5f);
    EXPECT_FALSE(first->Commit());
    EXPECT_EQ(first->Problem(), SaveProblem::OtherCopy);
    EXPECT_EQ(test::SqlRows(dir / SqliteStorage::kFileName,
                            "SELECT value FROM prefs WHERE key = 'Puntos'"),
              "990.0\n");
    bool said = false;
    for (const auto& line : log.Captured())
      said |= line.find("was removed or replaced") != std::string::npos;
    EXPECT_TRUE(said);
  }
}

// The same for a store found damaged by a write in the middle of a game.
TEST_F(SalvageFaults, AKillOrAFullDiskWhileAGameStartsAfreshLosesNothing) {
  TempDir whole;
  MakeStore(whole.path(), kDraws);
  long total = 0;
  CopyFolder(whole.path(), work / "run");
  ASSERT_TRUE(SalvageIn(work / "run", 0, 0, &total, true));
  ASSERT_GT(total, 3);
  long losing = 0;
  for (long k = 1; k <= total; ++k) {
    for (const bool full : {false, true}) {
      CopyFolder(whole.path(), work / "run");
      SalvageIn(work / "run", full ? 0 : k, full ? k : 0, nullptr, true);
      const Found found = NextStart(work / "run");
      EXPECT_GE(found.draws, kDraws) << (full ? "full from" : "killed at") << " step " << k;
      EXPECT_GE(found.balance, balance) << (full ? "full from" : "killed at") << " step " << k;
      losing += found.draws < kDraws || found.balance < balance;
    }
  }
  std::printf("a game starting afresh: %ld steps, killed and full at each, %ld lost draws or points\n",
              total, losing);
}

// The damages a store meets, each on a store of 60 draws: the salvage keeps at least every draw
// a raw decode of the bytes finds.
struct Damage {
  const char* name;
  std::function<void(const fs::path& file)> damage;
};

void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

void Poke(const fs::path& file, std::uintmax_t at, const std::string& bytes) {
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  io.seekp(static_cast<std::streamoff>(at));
  io.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
void Flip(const fs::path& file, std::uintmax_t at) {
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  io.seekg(static_cast<std::streamoff>(at));
  const char c = static_cast<char>(io.get());
  io.seekp(static_cast<std::streamoff>(at));
  io.put(static_cast<char>(c ^ 0xff));
}
int Root(const fs::path& file, const char* table) {
  return std::stoi(test::SqlRows(
      file, std::string("SELECT rootpage FROM sqlite_schema WHERE name = '") + table + "'"));
}
void ZeroPage(const fs::path& file, int page) {
  Poke(file, static_cast<std::uintmax_t>(page - 1) * 4096, std::string(4096, '\0'));
}
std::uintmax_t Find(const fs::path& file, const std::string& what) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes.find(what);
}
// A -wal of another store of `draws` draws, left by a kill before its checkpoint.
fs::path WalOfAnotherStore(const fs::path& dir, int draws) {
  MakeStore(dir, 1);
  sqlite3* db = nullptr;
  sqlite3_open((dir / SqliteStorage::kFileName).c_str(), &db);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  test::SqlRows(db, "PRAGMA journal_mode=WAL");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, DrawHistory::kInsert, -1, &insert, nullptr);
  for (int i = 2; i <= draws; ++i) {
    DrawHistory::Bind(insert, Draw(i));
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
  return dir / "prefs.sqlite3-wal";
}

const Damage kDamages[] = {
    {"HeaderMagic", [](const fs::path& f) { Flip(f, 3); }},
    {"HeaderPageSize", [](const fs::path& f) { Flip(f, 16); }},
    {"HeaderWriteVersion", [](const fs::path& f) { Flip(f, 18); }},
    {"HeaderReadVersion", [](const fs::path& f) { Flip(f, 19); }},
    {"HeaderPayloadFraction", [](const fs::path& f) { Flip(f, 21); }},
    {"HeaderUserVersion", [](const fs::path& f) { Flip(f, 60); }},
    {"PageOneType", [](const fs::path& f) { Flip(f, 100); }},
    {"PageOneCellPointer", [](const fs::path& f) { Flip(f, 109); }},
    {"PageOneZeroed", [](const fs::path& f) { ZeroPage(f, 1); }},
    {"DrawsCreateText", [](const fs::path& f) { Poke(f, Find(f, "TABLE draws"), "TABLE drawz("); }},
    {"DrawsTableDropped",
     [](const fs::path& f) {
       test::SqlRows(f, "PRAGMA writable_schema=ON; DELETE FROM sqlite_schema WHERE name='draws'");
     }},
    {"DrawsRootZeroed", [](const fs::path& f) { ZeroPage(f, Root(f, "draws")); }},
    {"PrefsRootZeroed", [](const fs::path& f) { ZeroPage(f, Root(f, "prefs")); }},
    {"PageTwoZeroed", [](const fs::path& f) { ZeroPage(f, 2); }},
    {"CutAtHalf", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2 / 4096 * 4096); }},
    {"CutMidPage", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) * 3 / 4 + 100); }},
    {"StrayWal",
     [](const fs::path& f) {
       TempDir other;
       fs::copy_file(WalOfAnotherStore(other.path(), 8), fs::path(f.string() + "-wal"));
     }},
    {"OlderFileUnderNewerWal",
     [](const fs::path& f) {
       // The file as it was before its last matches, under the log of those matches.
       TempDir other;
       const fs::path old = other / "old";
       fs::copy_file(f, old);
       sqlite3* db = nullptr;
       sqlite3_open(f.c_str(), &db);
       sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
       sqlite3_stmt* insert = nullptr;
       sqlite3_prepare_v2(db, DrawHistory::kInsert, -1, &insert, nullptr);
       for (int i = 61; i <= 68; ++i) {
         DrawHistory::Bind(insert, Draw(i));
         sqlite3_step(insert);
         sqlite3_reset(insert);
       }
       sqlite3_finalize(insert);
       sqlite3_close(db);
       fs::copy_file(old, f, fs::copy_options::overwrite_existing);
     }},
};

class DamageTable : public ::testing::TestWithParam<Damage> {};

TEST_P(DamageTable, KeepsEveryDrawARawDecodeFinds) {
  TempDir dir;
  MakeStore(dir.path(), 60);
  const auto file = dir / SqliteStorage::kFileName;
  {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    test::SqlRows(db, "PRAGMA journal_mode=WAL");
    sqlite3_close(db);
  }
  {
    // The decode must see every row of the undamaged store, or the comparison below says nothing.
    auto whole = test::RawDraws::In(file);
    for (auto id : test::RawDraws::In(fs::path(file.string() + "-wal"))) whole.insert(id);
    ASSERT_EQ(whole.size(), 60u) << "the raw decode no longer reads the draws' rows";
  }
  GetParam().damage(file);
  auto raw = test::RawDraws::In(file);
  if (GetParam().name != std::string("StrayWal"))
    for (auto id : test::RawDraws::In(fs::path(file.string() + "-wal"))) raw.insert(id);
  Log log;
  log.Capture(true);
  auto opened = SqliteStorage::Open(dir.path(), log);
  const long kept = DrawsIn(dir.path());
  std::string said;
  for (const auto& line : log.Captured()) said += line + " ";
  std::printf("| %-22s | raw decode %2zu | kept %2ld | %s\n", GetParam().name, raw.size(), kept,
              opened.problem == SaveProblem::None ? "" : std::string(SaveProblemText(opened.problem)).c_str());
  EXPECT_GE(kept, static_cast<long>(raw.size())) << said;
  EXPECT_NE(opened.storage, nullptr) << said;
}

INSTANTIATE_TEST_SUITE_P(Damages, DamageTable, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bombo
