#include "core/StoreSchema.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "SqlRows.h"
#include "TempDir.h"
#include "core/Log.h"
#include "core/Prefs.h"

namespace bombo {
namespace {

class StoreSchemaTest : public ::testing::Test {
 protected:
  StoreSchemaTest() {
    sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  }
  // The destructor body runs before the members are destroyed, so the connection closes while dir
  // still exists.
  ~StoreSchemaTest() override { sqlite3_close(db); }
  std::filesystem::path file() const { return dir / "prefs.sqlite3"; }
  std::string Query(const std::string& sql) { return test::SqlRows(db, sql); }

  test::TempDir dir;
  sqlite3* db = nullptr;
  Log log;
};

TEST_F(StoreSchemaTest, TheStepsCountUpOneVersionAtATime) {
  int expected = 1;
  // After the loop expected is one past the last step: steps 1 and 2 leave it at 3, so Version()
  // must be 2.
  for (const auto& step : StoreSchema::Steps()) EXPECT_EQ(step.version, expected++);
  EXPECT_EQ(StoreSchema::Version(), expected - 1);
}

// A file left by each older version of the game gains every newer table when the game opens it,
// and keeps the values it held.
TEST_F(StoreSchemaTest, AnOlderFileIsBroughtUpToDateAndKeepsItsValues) {
  for (int from = 0; from < StoreSchema::Version(); ++from) {
    SCOPED_TRACE("from version " + std::to_string(from));
    std::filesystem::remove(file());
    // The old connection still refers to the removed file; only a new one creates an empty file at
    // that path.
    sqlite3_close(db);
    sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    ASSERT_EQ(StoreSchema::Migrate(db, 0, from), SQLITE_OK);
    if (from >= 1)
      Query("INSERT INTO prefs VALUES('Puntos', 'float', 997.5), ('SpeedJuego', 'int', 3)");
    EXPECT_EQ(Query("PRAGMA user_version"), std::to_string(from) + "\n");

    {
      auto prefs = Prefs::Open(dir.path(), log);
      EXPECT_TRUE(prefs->Persistent());
      // From version 0 no rows were inserted, so both reads give zero.
      EXPECT_EQ(prefs->GetFloat("Puntos"), from >= 1 ? 997.5f : 0.0f);
      EXPECT_EQ(prefs->GetInt("SpeedJuego"), from >= 1 ? 3 : 0);
      prefs->SetInt("Vueltas", 4);
      EXPECT_TRUE(prefs->Commit());
    }
    EXPECT_EQ(Query("PRAGMA user_version"), std::to_string(StoreSchema::Version()) + "\n");
    EXPECT_EQ(Query("SELECT value FROM prefs WHERE key = 'Vueltas'"), "4\n");
  }
}

TEST_F(StoreSchemaTest, AFailedStepLeavesTheFileAtItsVersion) {
  ASSERT_EQ(StoreSchema::Migrate(db, 0, 1), SQLITE_OK);
  sqlite3* reader = nullptr;
  sqlite3_open_v2(file().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr);
  // The read-only connection makes the migration fail when it writes.
  EXPECT_NE(StoreSchema::Migrate(reader, 0, StoreSchema::Version()), SQLITE_OK);
  EXPECT_TRUE(sqlite3_get_autocommit(reader));  // nothing left open
  sqlite3_close(reader);
  EXPECT_EQ(Query("PRAGMA user_version"), "1\n");
}

TEST_F(StoreSchemaTest, AFileOfANewerGameIsLeftUntouched) {
  ASSERT_EQ(StoreSchema::Migrate(db, 0, StoreSchema::Version()), SQLITE_OK);
  Query("INSERT INTO prefs VALUES('Puntos', 'float', 12.5)");
  // One version above the newest known step stands for a newer game's file.
  Query("PRAGMA user_version=" + std::to_string(StoreSchema::Version() + 1));
  log.Capture(true);
  {
    auto prefs = Prefs::Open(dir.path(), log);
    EXPECT_FALSE(prefs->Persistent());
    // This value must stay in memory: the file still holds 12.5 afterwards.
    prefs->SetFloat("Puntos", 1.0f);
    prefs->Commit();
  }
  EXPECT_EQ(Query("SELECT value FROM prefs WHERE key = 'Puntos'"), "12.5\n");
  EXPECT_EQ(Query("PRAGMA user_version"), std::to_string(StoreSchema::Version() + 1) + "\n");
}

}  // namespace
}  // namespace bombo
