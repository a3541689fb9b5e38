#include "core/StoreSchema.h"

#include <sqlite3.h>

#include <string>

namespace bombo {

namespace {

constexpr StoreSchema::Step kSteps[] = {
    // 1: the key-value store of the game's settings, balance and tickets.
    {1,
     "CREATE TABLE IF NOT EXISTS prefs("
     " key TEXT PRIMARY KEY NOT NULL,"
     " type TEXT NOT NULL CHECK (type IN ('int', 'float')),"
     " value NOT NULL);"},
    // 2: the player's finished draws, one row each, oldest first. Numbers are kept as text,
    // separated by spaces: the draw in its order, the ticket's marks and its matches ascending.
    {2,
     "CREATE TABLE IF NOT EXISTS draws("
     " id INTEGER PRIMARY KEY AUTOINCREMENT,"
     " time INTEGER NOT NULL,"
     " seed INTEGER NOT NULL,"
     " speed INTEGER NOT NULL,"
     " turns INTEGER NOT NULL,"
     " numbers TEXT NOT NULL,"
     " marks TEXT NOT NULL,"
     " matches TEXT NOT NULL,"
     " price REAL NOT NULL,"
     " prize INTEGER NOT NULL,"
     " balance REAL NOT NULL);"},
    // 3: what decided each draw besides its seed, so that it can be played again: every press
    // that reached the draw machine, "step:control" separated by spaces, the steps counted from
    // the draw's start. NULL for a draw kept before, which cannot be played again.
    {3, "ALTER TABLE draws ADD COLUMN presses TEXT;"},
    // 4: a checksum of each draw's fields (DrawHistory::Checksum), so that a row changed by a
    // damaged disk says so rather than showing a garbled draw. NULL for a draw kept before.
    {4, "ALTER TABLE draws ADD COLUMN checksum INTEGER;"},
    // 5: the fingerprint of the physics that drew each draw (the pinned draws' table's hash), so
    // that a replay under other physics can say so instead of playing another draw. NULL for a
    // draw kept before: its physics is not known.
    {5, "ALTER TABLE draws ADD COLUMN physics TEXT;"},
};

int Exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace

std::span<const StoreSchema::Step> StoreSchema::Steps() {
  return kSteps;
}

int StoreSchema::Version() {
  return kSteps[std::size(kSteps) - 1].version;
}

int StoreSchema::Migrate(sqlite3* db, int from) {
  return Migrate(db, from, Version());
}

int StoreSchema::Migrate(sqlite3* db, int from, int to) {
  if (from >= to) return SQLITE_OK;
  int rc = Exec(db, "BEGIN IMMEDIATE");
  for (const auto& step : Steps())
    if (rc == SQLITE_OK && step.version > from && step.version <= to) rc = Exec(db, step.sql);
  if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA user_version=" + std::to_string(to));
  if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
  return rc;
}

bool StoreSchema::HasTables(sqlite3* db, int version) {
  const char* const tables[] = {"prefs", "draws"};
  for (int v = 1; v <= version && v <= 2; ++v) {
    const std::string probe = std::string("SELECT * FROM ") + tables[v - 1] + " LIMIT 0";
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, probe.c_str(), -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) return false;
  }
  return true;
}

}  // namespace bombo
