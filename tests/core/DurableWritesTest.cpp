#include "core/DurableWrites.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "core/DrawHistory.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/SqliteStorage.h"

namespace bombo {
namespace {

// The browser copies its files into its storage after each write it hears of: a write that
// lands and is not heard of is lost on a reload, and one heard of that did not land is a copy
// for nothing.
class DurableWritesTest : public ::testing::Test {
 protected:
  DurableWritesTest() {
    DurableWrites::Listen([this] { ++heard; });
  }
  ~DurableWritesTest() override { DurableWrites::Listen({}); }

  // What Prefs::Open does, keeping a hand on the store's file to fill it up.
  std::unique_ptr<Prefs> Open(SqliteStorage** storage) {
    auto opened = SqliteStorage::Open(dir.path(), log);
    *storage = opened.storage.get();
    return std::make_unique<Prefs>(log, std::move(opened.storage), std::move(opened.entries),
                                   opened.problem);
  }

  test::TempDir dir;
  Log log;
  int heard = 0;
};

TEST_F(DurableWritesTest, EveryCommitThatLandsIsHeardOnceAndNothingElseIs) {
  SqliteStorage* storage = nullptr;
  auto prefs = Open(&storage);
  ASSERT_TRUE(prefs->Persistent());
  const int opened = heard;

  prefs->SetFloat("Puntos", 997.5f);
  prefs->SetInt("GuardarBoleto", 1);
  ASSERT_TRUE(prefs->Commit());
  EXPECT_EQ(heard, opened + 1) << "one commit of two values";

  ASSERT_TRUE(prefs->Commit());
  EXPECT_EQ(heard, opened + 1) << "a frame with nothing to write";

  FinishedDraw draw;
  draw.seed = 7;
  draw.numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  prefs->KeepDraw(draw);
  prefs->SetFloat("Puntos", 1997.5f);
  ASSERT_TRUE(prefs->Commit());
  EXPECT_EQ(heard, opened + 2) << "a kept draw and its prize, in one commit";
  auto history = DrawHistory::Open(dir.path(), log);
  ASSERT_TRUE(history);
  EXPECT_EQ(history->Size(), 1);

  // A full disk: the write fails and stays pending, and is heard of when it lands.
  storage->LimitPages(1);
  prefs->SetFloat("Puntos", 995.0f);
  prefs->SetInt("apuesta7", 1);
  for (int n = 0; n < 200; ++n) prefs->SetInt("relleno" + std::to_string(n), n);
  EXPECT_FALSE(prefs->Commit());
  EXPECT_EQ(heard, opened + 2) << "a commit that failed";
  storage->LimitPages(1000000);
  ASSERT_TRUE(prefs->Commit());
  EXPECT_EQ(heard, opened + 3) << "the pending commit, once it landed";
}

// What the listener copies after a write is the file and an empty log: the log does not grow with
// every write, so that a copy takes what changed and not every write since the file was opened.
// Without a listener the log is left to SQLite, which empties it now and then.
TEST_F(DurableWritesTest, TheLogIsEmptiedIntoTheFileBeforeEachCopy) {
  const auto wal = dir / "prefs.sqlite3-wal";
  for (bool copied : {true, false}) {
    SCOPED_TRACE(copied ? "copied" : "not copied");
    if (!copied) DurableWrites::Listen({});
    SqliteStorage* storage = nullptr;
    auto prefs = Open(&storage);
    ASSERT_TRUE(prefs->Persistent());
    for (int n = 0; n < 20; ++n) {
      prefs->SetFloat("Puntos", 1000.0f - static_cast<float>(n));
      ASSERT_TRUE(prefs->Commit());
      if (copied) {
        EXPECT_EQ(std::filesystem::file_size(wal), 0u) << "after write " << n;
      }
    }
    if (!copied) {
      EXPECT_GT(std::filesystem::file_size(wal), 20u * 4096u);
    }
    prefs.reset();
    EXPECT_EQ(Prefs::Open(dir.path(), log)->GetFloat("Puntos"), 981.0f);
  }
}

TEST_F(DurableWritesTest, AStoreThatCannotWriteIsNeverHeard) {
  SqliteStorage* storage = nullptr;
  auto first = Open(&storage);
  ASSERT_TRUE(first->Persistent());
  const int opened = heard;

  // A second copy of the game on the same save, and a game with no place for its data.
  auto second = Prefs::Open(dir.path(), log);
  ASSERT_FALSE(second->Persistent());
  Prefs inMemory(log);
  for (Prefs* prefs : {second.get(), &inMemory}) {
    prefs->SetFloat("Puntos", 1.0f);
    prefs->Commit();
  }
  EXPECT_EQ(heard, opened);
}

}  // namespace
}  // namespace bombo
