#include "core/DrawHistory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>

#include "DamagedStore.h"
#include "SqlRows.h"
#include "TempDir.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/SqliteStatement.h"
#include "core/StoreSchema.h"

namespace bombo {
namespace {

DrawHistory::Draw ADraw(std::uint64_t seed, std::vector<int> numbers) {
  DrawHistory::Draw draw;
  draw.time = 1'798'000'000;
  draw.seed = seed;
  draw.speed = 3;
  draw.turns = 1;
  draw.numbers = std::move(numbers);
  draw.marks = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  draw.matches = {1, 2, 3};
  draw.price = 2.5;
  draw.prize = 0;
  draw.balance = 997.5;
  return draw;
}

const std::vector<int> kFirst{16, 9, 2, 1, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14};
const std::vector<int> kSecond{25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11};

class DrawHistoryTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir / "prefs.sqlite3"; }
  // A store as a version-1 game left it: the prefs table and two values, no draws table.
  void MakeVersionOneFile() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    ASSERT_EQ(StoreSchema::Migrate(db, 0, 1), SQLITE_OK);
    test::SqlRows(db, "INSERT INTO prefs VALUES('Puntos', 'float', 660.0), ('Vueltas', 'int', 4)");
    sqlite3_close(db);
  }

  // A store as a game of `version` left it, with one draw of seed 5 (numbers 23 16 4).
  void MakeFileWithOneOldDraw(int version) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    ASSERT_EQ(StoreSchema::Migrate(db, 0, version), SQLITE_OK);
    test::SqlRows(
        db,
        "INSERT INTO draws(time, seed, speed, turns, numbers, marks, matches, price, prize,"
        " balance) VALUES(1798000000, 5, 2, 0, '23 16 4', '1 2', '', 0, 0, 1000)");
    sqlite3_close(db);
  }

  test::TempDir dir;
  Log log;
};

TEST_F(DrawHistoryTest, KeepsEveryDrawWholeAndCountsTheNumbers) {
  auto prefs = Prefs::Open(dir.path(), log);
  auto history = DrawHistory::Open(dir.path(), log);
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->Size(), 0);
  prefs->KeepDraw(ADraw(77, kFirst));
  prefs->KeepDraw(ADraw(12345678901234567890ull, kSecond));
  EXPECT_EQ(history->Size(), 0);  // kept with the next commit
  ASSERT_TRUE(prefs->Commit());
  EXPECT_EQ(history->Size(), 2);

  // Read back through a new connection, as the next run would.
  history.reset();
  history = DrawHistory::Open(dir.path(), log);
  const auto last = history->Last(50);
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[0].seed, 12345678901234567890ull);  // newest first, all 64 bits of the seed
  EXPECT_EQ(last[1].seed, 77u);
  EXPECT_EQ(last[1].numbers, kFirst);  // in the order drawn
  EXPECT_EQ(last[1].marks, ADraw(0, {}).marks);
  EXPECT_EQ(last[1].matches, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(last[1].speed, 3);
  EXPECT_EQ(last[1].turns, 1);
  EXPECT_EQ(last[1].price, 2.5);
  EXPECT_EQ(last[1].balance, 997.5);
  EXPECT_EQ(history->Last(1).size(), 1u);
  const auto counts = history->Counts();
  EXPECT_EQ(counts[16], 2);
  EXPECT_EQ(counts[25], 1);
  EXPECT_EQ(counts[1], 1);
  long total = 0;
  for (long count : counts) total += count;
  EXPECT_EQ(total, 30);
}

// A store written by the game before it kept draws gains the table when the game opens it; its
// settings stay as they were.
TEST_F(DrawHistoryTest, AVersionOneStoreGainsTheTableAndKeepsItsSettings) {
  MakeVersionOneFile();
  EXPECT_EQ(DrawHistory::Open(dir.path(), log), nullptr);  // no table yet: nothing to keep in
  auto prefs = Prefs::Open(dir.path(), log);
  ASSERT_TRUE(prefs->Persistent());
  EXPECT_EQ(test::SqlRows(file(), "PRAGMA user_version"),
            std::to_string(StoreSchema::Version()) + "\n");
  auto history = DrawHistory::Open(dir.path(), log);
  ASSERT_NE(history, nullptr);
  prefs->KeepDraw(ADraw(5, kFirst));
  ASSERT_TRUE(prefs->Commit());
  EXPECT_EQ(prefs->GetFloat("Puntos"), 660.0f);
  EXPECT_EQ(prefs->GetInt("Vueltas"), 4);
  EXPECT_EQ(test::SqlRows(file(), "SELECT key, type, value FROM prefs ORDER BY key"),
            "Puntos|float|660.0\nVueltas|int|4\n");
  EXPECT_EQ(test::SqlRows(file(), "SELECT seed, numbers FROM draws"),
            "5|16 9 2 1 3 4 5 6 7 8 10 11 12 13 14\n");
}

// A damaged store, found when the game opens it: the fresh file starts with every row of every
// table that could still be read, says what it kept and lost, and the damaged one stays beside.
struct Damage {
  const char* name;
  std::function<void(const std::filesystem::path&)> damage;
  long drawsKept, drawsLost;
  bool settingsKept;
  bool nothingRead;
  float balance;  // the balance's own row, or the last kept draw's balance when that is lost
};

void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

// Overwrites page `page` (from 1) of `file` with junk.
void Junk(const std::filesystem::path& file, int page) {
  const int size = std::stoi(test::SqlRows(file, "PRAGMA page_size"));
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  io.seekp(static_cast<std::streamoff>(page - 1) * size);
  const std::string junk(static_cast<std::size_t>(size), '\x5a');
  io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

int RootPage(const std::filesystem::path& file, const char* table) {
  return std::stoi(test::SqlRows(
      file, std::string("SELECT rootpage FROM sqlite_schema WHERE name = '") + table + "'"));
}

class Salvage : public DrawHistoryTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(Salvage, KeepsEveryReadableRowOfEveryTableAndSaysWhatWasLost) {
  const Damage& d = GetParam();
  {
    auto prefs = Prefs::Open(dir.path(), log);
    prefs->SetFloat("Puntos", 1005.0f);
    prefs->SetInt("GuardarBoleto", 1);
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      auto draw = ADraw(seed, kFirst);
      draw.presses = std::vector<DrawPress>{{0, "Play"}, {seed * 100, "Auto"}};
      prefs->KeepDraw(draw);
    }
    ASSERT_TRUE(prefs->Commit());
  }
  d.damage(file());
  auto prefs = Prefs::Open(dir.path(), log);
  ASSERT_TRUE(prefs->Persistent());
  const StoreSalvage& salvage = prefs->Salvage();
  ASSERT_TRUE(salvage.Happened());
  EXPECT_TRUE(std::filesystem::exists(salvage.damaged));
  EXPECT_EQ(salvage.nothingRead, d.nothingRead);
  EXPECT_EQ(salvage.drawsKept, d.drawsKept);
  EXPECT_EQ(salvage.drawsLost, d.drawsLost);
  // A lost balance is the last kept draw's, and the player is told so.
  EXPECT_EQ(salvage.balanceFromDraw.has_value(), !d.settingsKept && d.drawsKept > 0);
  EXPECT_EQ(salvage.Kept().find("the balance was lost, so it is the last kept draw's: 997.5") !=
                std::string::npos,
            !d.settingsKept && d.drawsKept > 0)
      << salvage.Kept();
  // And never "lost nothing" when the balance was lost.
  if (!d.settingsKept && d.drawsKept > 0) {
    EXPECT_EQ(salvage.settingsLost, -1) << salvage.Kept();
  }
  EXPECT_EQ(test::SqlRows(file(), "SELECT count(*) FROM draws"),
            std::to_string(d.drawsKept) + "\n");
  if (d.drawsKept > 0) {
    EXPECT_EQ(test::SqlRows(file(), "SELECT group_concat(seed, ' ') FROM draws ORDER BY id"),
              "1 2 3 4 5 6\n");
    // A kept draw can still be watched again: its presses came with it.
    EXPECT_EQ(test::SqlRows(file(), "SELECT presses FROM draws WHERE seed = 3"),
              "0:Play 300:Auto\n");
  }
  EXPECT_EQ(prefs->GetFloat("Puntos"), d.balance);
  EXPECT_EQ(prefs->GetInt("GuardarBoleto"), d.settingsKept ? 1 : 0);
  // A player with draws has had the first start's grant: it does not come again over the balance.
  EXPECT_EQ(prefs->GetFloat("PrimerPuntos"), d.drawsKept > 0 ? 1.0f : 0.0f);
  // And the next run finds all of it in the fresh file.
  prefs.reset();
  prefs = Prefs::Open(dir.path(), log);
  EXPECT_FALSE(prefs->Salvage().Happened());
  EXPECT_EQ(prefs->GetFloat("Puntos"), d.balance);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, Salvage,
    ::testing::Values(Damage{"PrefsIndex", [](const auto& f) { test::DamageThePrefsIndex(f); }, 6,
                             0, true, false, 1005.0f},
                      Damage{"DrawsPage", [](const auto& f) { Junk(f, RootPage(f, "draws")); }, 0,
                             6, true, false, 1005.0f},
                      Damage{"PrefsPage", [](const auto& f) { Junk(f, RootPage(f, "prefs")); }, 6,
                             0, false, false, 997.5f},
                      Damage{"CutShort",
                             [](const auto& f) {
                               // Cut just after the draws: the pages that follow are gone.
                               const int page = std::stoi(test::SqlRows(f, "PRAGMA page_size"));
                               std::filesystem::resize_file(
                                   f, static_cast<std::uintmax_t>(RootPage(f, "draws") * page));
                             },
                             6, 0, true, false, 1005.0f},
                      // The pages of both tables are whole: the recovery finds them all.
                      Damage{"Header", [](const auto& f) { Junk(f, 1); }, 6, 0, true, false,
                             1005.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A byte of a draw's row changed on the disk (SQLite's checks still pass: the page is whole) shows
// the draw as damaged: never its garbled numbers, never counted, never played again. A row kept
// before rows had checksums reads as it is.
TEST_F(DrawHistoryTest, ARowChangedOnTheDiskIsShownAsDamaged) {
  MakeFileWithOneOldDraw(3);
  {
    auto prefs = Prefs::Open(dir.path(), log);
    auto kept = ADraw(6, kFirst);
    kept.presses = std::vector<DrawPress>{{0, "Play"}};
    prefs->KeepDraw(kept);
    kept = ADraw(7, kSecond);
    prefs->KeepDraw(kept);
    ASSERT_TRUE(prefs->Commit());
  }
  {
    std::fstream io(file(), std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(io)), std::istreambuf_iterator<char>());
    const auto at = bytes.find("25 24 23 22");
    ASSERT_NE(at, std::string::npos);
    io.seekp(static_cast<std::streamoff>(at + 6));
    io.put('3');  // 23 reads 33
  }
  ASSERT_EQ(test::SqlRows(file(), "PRAGMA integrity_check"), "ok\n");
  auto history = DrawHistory::Open(dir.path(), log);
  ASSERT_NE(history, nullptr);
  const auto last = history->Last(3);
  ASSERT_EQ(last.size(), 3u);
  EXPECT_TRUE(last[0].damaged);
  EXPECT_FALSE(last[1].damaged);
  EXPECT_FALSE(last[2].damaged);  // kept before rows had checksums
  EXPECT_EQ(last[2].numbers, (std::vector<int>{23, 16, 4}));
  const auto counts = history->Counts();
  EXPECT_EQ(counts[25], 0);  // only in the damaged draw
  EXPECT_EQ(counts[16], 2);
  ASSERT_TRUE(history->Newest(7).has_value());
  EXPECT_TRUE(history->Newest(7)->damaged);
  EXPECT_FALSE(history->Newest(6)->damaged);
  // A salvage carries the damaged draw on as damaged.
  DrawHistory::Draw damaged = *history->Newest(7);
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  ASSERT_EQ(StoreSchema::Migrate(db, 0), SQLITE_OK);
  SqliteStatement insert(db, DrawHistory::kInsert);
  DrawHistory::Bind(insert.get(), damaged);
  ASSERT_EQ(sqlite3_step(insert.get()), SQLITE_DONE);
  const auto again = DrawHistory::ReadEvery(db);
  ASSERT_EQ(again.draws.size(), 1u);
  EXPECT_TRUE(again.draws[0].damaged);
  insert = {};
  sqlite3_close(db);
}

// Numbers come back only as numbers, whatever text the column holds.
TEST(DrawHistoryText, SplitsWhatJoinedWrote) {
  EXPECT_EQ(DrawHistory::Joined({16, 9, 2}), "16 9 2");
  EXPECT_EQ(DrawHistory::Joined({}), "");
  EXPECT_EQ(DrawHistory::Split("16 9 2"), (std::vector<int>{16, 9, 2}));
  EXPECT_EQ(DrawHistory::Split(""), std::vector<int>{});
}

// A draw keeps the presses that decided it and the fingerprint of the physics that drew it, and
// the newest of a number is the one watched again. A store of the version before presses were
// kept keeps its draws; they read back without presses or physics, and say so: they cannot be
// watched again.
TEST_F(DrawHistoryTest, KeepsEachDrawsPressesAndAnOlderStoresDrawsHaveNone) {
  MakeFileWithOneOldDraw(2);
  auto prefs = Prefs::Open(dir.path(), log);
  auto history = DrawHistory::Open(dir.path(), log);
  ASSERT_NE(history, nullptr);
  ASSERT_EQ(history->Size(), 1);
  const auto old = history->Newest(5);
  ASSERT_TRUE(old.has_value());
  EXPECT_EQ(old->numbers, (std::vector<int>{23, 16, 4}));
  EXPECT_FALSE(old->presses.has_value());
  EXPECT_FALSE(old->physics.has_value());

  auto kept = ADraw(5, kFirst);
  kept.presses =
      std::vector<DrawPress>{{0, "Play"}, {412, "Manual"}, {413, "Turns"}, {9000, "Auto"}};
  kept.physics = "0123456789abcdef";
  auto other = ADraw(6, kSecond);
  other.presses = std::vector<DrawPress>{};
  prefs->KeepDraw(kept);
  prefs->KeepDraw(other);
  ASSERT_TRUE(prefs->Commit());
  const auto newest = history->Newest(5);
  ASSERT_TRUE(newest.has_value());
  EXPECT_EQ(newest->numbers, kFirst);
  EXPECT_EQ(newest->presses, kept.presses);
  EXPECT_EQ(newest->physics, kept.physics);
  EXPECT_FALSE(history->Newest(6)->physics.has_value());
  EXPECT_EQ(
      test::SqlRows(file(), "SELECT presses FROM draws WHERE seed = 5 AND presses IS NOT NULL"),
      "0:Play 412:Manual 413:Turns 9000:Auto\n");
  // None is not "none kept": a draw with no press at all still plays again.
  ASSERT_TRUE(history->Newest(6).has_value());
  EXPECT_EQ(history->Newest(6)->presses, std::vector<DrawPress>{});
  EXPECT_FALSE(history->Newest(7).has_value());
  // Words another program wrote there are not presses.
  EXPECT_EQ(DrawHistory::SplitPresses("12:Play x:Auto :Manual 7 30:Turns"),
            (std::vector<DrawPress>{{12, "Play"}, {30, "Turns"}}));
}

}  // namespace
}  // namespace bombo
