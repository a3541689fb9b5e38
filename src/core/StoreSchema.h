#pragma once

#include <span>

struct sqlite3;

namespace bombo {

// The tables of the store's file and how a file of an older version is brought up to date. The
// version lives in PRAGMA user_version; each step adds what its version brings, and a file is
// carried from its version to the newest in one transaction when the game opens it, so an old
// store gains the new tables and keeps everything it held.
//
// A new version is a new step at the end of Steps(): never edit a step that has shipped (files
// of its version exist), and never touch the `prefs` table's rows in a later step.
class StoreSchema {
 public:
  struct Step {
    int version;      // the version a file has once this step has run
    const char* sql;  // what the step adds, one or more statements
  };

  // Every step, oldest first; step i brings version i to version i + 1.
  static std::span<const Step> Steps();
  // The version this game writes.
  static int Version();
  // Runs the steps after `from` up to `to` (the newest by default) in one transaction with the
  // new user_version; returns SQLite's result code (SQLITE_OK when the file is at `to`).
  static int Migrate(sqlite3* db, int from);
  static int Migrate(sqlite3* db, int from, int to);
  // Whether a file of `version` has every table that version brings.
  static bool HasTables(sqlite3* db, int version);
};

}  // namespace bombo
