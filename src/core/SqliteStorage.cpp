#include "core/SqliteStorage.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "core/Log.h"
#include "core/StoreSchema.h"

namespace bombo {

namespace {

std::string Message(sqlite3* db) {
  return db ? sqlite3_errmsg(db) : "out of memory";
}

bool IsUnreadable(int code) {
  code &= 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

}  // namespace

void SqliteStorage::DbClose::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void SqliteStorage::StmtFinalize::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

SqliteStorage::SqliteStorage(Passkey, Db db, Log& log) : db_(std::move(db)), log_(log) {}
SqliteStorage::~SqliteStorage() {
  upsert_.reset();
}

std::optional<SqliteStorage::Opened> SqliteStorage::Open(const std::filesystem::path& dataDir,
                                                         Log& log) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    log.Info("Prefs: cannot create the data directory " + dataDir.string() + " (" + ec.message() +
             "); playing on without saving");
    return std::nullopt;
  }
  const auto file = dataDir / kFileName;
  std::optional<Opened> opened;
  auto outcome = TryOpen(file, log, opened);
  if (outcome == Outcome::Unreadable) {
    auto moved = MoveAside(file);
    if (moved.empty()) {
      log.Info("Prefs: " + file.string() +
               " is unreadable and cannot be moved aside; playing on without saving");
      return std::nullopt;
    }
    log.Info("Prefs: " + file.string() + " was not a readable store; moved it aside as " +
             moved.string() + " and started a fresh one");
    outcome = TryOpen(file, log, opened);
  }
  if (outcome != Outcome::Ok) return std::nullopt;
  return opened;
}

SqliteStorage::Outcome SqliteStorage::TryOpen(const std::filesystem::path& file, Log& log,
                                              std::optional<Opened>& out) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  auto unusable = [&](const std::string& what) {
    log.Info("Prefs: cannot use " + file.string() + " (" + what + "); playing on without saving");
    return Outcome::Unusable;
  };
  if (rc != SQLITE_OK) return unusable(Message(db.get()));
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), 2000);

  // The first statements read the file: a file that is not a database fails here.
  auto step = [&](const char* sql, int* firstColumn) {
    sqlite3_stmt* s = nullptr;
    int code = sqlite3_prepare_v2(db.get(), sql, -1, &s, nullptr);
    Stmt stmt(s);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(stmt.get());
    if (code == SQLITE_ROW && firstColumn) *firstColumn = sqlite3_column_int(stmt.get(), 0);
    return code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code;
  };
  int version = 0;
  rc = step("PRAGMA user_version", &version);
  if (rc == SQLITE_OK) rc = step("PRAGMA journal_mode=WAL", nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &s, nullptr);
    Stmt check(s);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(check.get());
      if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        rc = text && std::string_view(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
      }
    }
  }
  if (IsUnreadable(rc)) return Outcome::Unreadable;
  if (rc != SQLITE_OK) return unusable(Message(db.get()));

  if (version > StoreSchema::Version()) {
    // A newer game wrote this save: leave it as it is rather than guess at its format.
    return unusable("written by a newer version of the game, schema " + std::to_string(version));
  }
  if (step("PRAGMA synchronous=FULL", nullptr) != SQLITE_OK) return unusable(Message(db.get()));
  if (version < StoreSchema::Version()) {
    rc = StoreSchema::Migrate(db.get(), version);
    if (IsUnreadable(rc)) return Outcome::Unreadable;
    if (rc != SQLITE_OK) return unusable(Message(db.get()));
  }

  std::vector<PrefEntry> entries;
  {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM prefs", -1, &s, nullptr);
    Stmt select(s);
    if (IsUnreadable(rc) || rc == SQLITE_ERROR) return Outcome::Unreadable;  // no such table
    if (rc != SQLITE_OK) return unusable(Message(db.get()));
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
      if (!key || !type) continue;
      std::string_view kind(type);
      if (kind == "int") {
        entries.push_back({key, static_cast<std::int32_t>(sqlite3_column_int64(select.get(), 2))});
      } else if (kind == "float") {
        entries.push_back({key, sqlite3_column_type(select.get(), 2) == SQLITE_TEXT
                                    ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite3_column_double(select.get(), 2))});
      } else {
        log.Info(std::string("Prefs: skipped ") + key + ", stored with the unknown kind " + type);
      }
    }
    if (IsUnreadable(rc)) return Outcome::Unreadable;
    if (rc != SQLITE_DONE) return unusable(Message(db.get()));
  }

  auto storage = std::make_unique<SqliteStorage>(Passkey{}, std::move(db), log);
  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v3(
      storage->db_.get(),
      "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
      -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  storage->upsert_.reset(s);
  if (rc != SQLITE_OK) return unusable(Message(storage->db_.get()));
  out = Opened{std::move(storage), std::move(entries)};
  return Outcome::Ok;
}

// Renames the file (and its WAL companions) to "<file>.corrupt-<UTC timestamp>".
std::filesystem::path SqliteStorage::MoveAside(const std::filesystem::path& file) {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  auto target = file;
  target += std::string(".corrupt-") + stamp;
  std::error_code ec;
  for (int i = 1; std::filesystem::exists(target, ec); ++i) {
    target = file;
    target += std::string(".corrupt-") + stamp + "-" + std::to_string(i);
  }
  std::filesystem::rename(file, target, ec);
  if (ec) return {};
  for (const char* companion : {"-wal", "-shm"}) {
    auto from = file;
    from += companion;
    auto to = target;
    to += companion;
    std::error_code ignored;
    if (std::filesystem::exists(from, ignored)) std::filesystem::rename(from, to, ignored);
  }
  return target;
}

bool SqliteStorage::Exec(const char* sql) {
  return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteStorage::Write(std::span<const PrefEntry> entries) {
  if (!Exec("BEGIN IMMEDIATE")) {
    log_.Info("Prefs: " + Message(db_.get()));
    return false;
  }
  sqlite3_stmt* upsert = upsert_.get();
  for (const auto& entry : entries) {
    sqlite3_bind_text(upsert, 1, entry.key.data(), static_cast<int>(entry.key.size()),
                      SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int32_t>(&entry.value)) {
      sqlite3_bind_text(upsert, 2, "int", 3, SQLITE_STATIC);
      sqlite3_bind_int64(upsert, 3, *i);
    } else {
      sqlite3_bind_text(upsert, 2, "float", 5, SQLITE_STATIC);
      // SQLite turns a NaN into NULL; it is kept as the text "NaN" so that it reads back as NaN.
      float value = std::get<float>(entry.value);
      if (std::isnan(value))
        sqlite3_bind_text(upsert, 3, "NaN", 3, SQLITE_STATIC);
      else
        sqlite3_bind_double(upsert, 3, value);
    }
    int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    if (rc != SQLITE_DONE) {
      log_.Info("Prefs: " + Message(db_.get()));
      if (!sqlite3_get_autocommit(db_.get())) Exec("ROLLBACK");
      return false;
    }
  }
  if (!Exec("COMMIT")) {
    log_.Info("Prefs: " + Message(db_.get()));
    if (!sqlite3_get_autocommit(db_.get())) Exec("ROLLBACK");
    return false;
  }
  return true;
}

void SqliteStorage::LimitPages(int pages) {
  auto sql = "PRAGMA max_page_count=" + std::to_string(pages);
  Exec(sql.c_str());
}

}  // namespace bombo
