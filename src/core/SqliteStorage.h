#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PrefsStorage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bombo {

class Log;

// The store's file: one SQLite database "prefs.sqlite3" with the table
//   prefs(key TEXT PRIMARY KEY, type TEXT 'int' | 'float', value INTEGER | REAL)
// and the tables of StoreSchema, whose version is in PRAGMA user_version; in WAL mode with full
// sync so that a committed frame survives a killed process or a power cut.
class SqliteStorage final : public PrefsStorage {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  struct Opened {
    std::unique_ptr<SqliteStorage> storage;
    std::vector<PrefEntry> entries;
  };

  // Opens (creating when absent) the store in `dataDir`. A file that is not a readable store is
  // moved aside as "prefs.sqlite3.corrupt-<timestamp>" and a fresh one is started. Returns nothing,
  // with a message in the log, when the directory or the file cannot be used at all.
  static std::optional<Opened> Open(const std::filesystem::path& dataDir, Log& log);

  struct DbClose {
    void operator()(sqlite3* db) const;
  };
  using Db = std::unique_ptr<sqlite3, DbClose>;

 private:
  struct Passkey {};

 public:
  SqliteStorage(Passkey, Db db, Log& log);
  ~SqliteStorage() override;

  bool Write(std::span<const PrefEntry> entries) override;

  // Caps the database at `pages` pages, so that writes fail as on a full disk.
  void LimitPages(int pages);

 private:
  struct StmtFinalize {
    void operator()(sqlite3_stmt* stmt) const;
  };
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

  enum class Outcome { Ok, Unreadable, Unusable };

  static Outcome TryOpen(const std::filesystem::path& file, Log& log, std::optional<Opened>& out);
  static std::filesystem::path MoveAside(const std::filesystem::path& file);
  bool Exec(const char* sql);

  Db db_;
  Stmt upsert_;
  Log& log_;
};

}  // namespace bombo
