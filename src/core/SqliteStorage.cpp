#include "core/SqliteStorage.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "core/DrawHistory.h"
#include "core/DurableWrites.h"
#include "core/Keys.h"
#include "core/Log.h"
#include "core/ReadableRows.h"
#include "core/StoreFiles.h"
#include "core/StoreRecovery.h"
#include "core/StoreSchema.h"

namespace bombo {

namespace {

// The longest ending SQLite adds to the store's name for a file beside it: ".fresh-journal".
constexpr int kLongestSuffix = 14;
// How many numbers every finished draw has.
constexpr std::size_t kDrawnBalls = 15;
// The header SQLite writes at the start of every database; a shorter file holds no store.
constexpr std::uintmax_t kHeaderBytes = 100;
// How long opening may wait for a lock another program holds; the frames never wait.
constexpr int kOpenPatienceMs = 2000;

std::string Message(sqlite3* db) {
  if (!db) return "out of memory";
  // The write was refused by the system's limit on a file's size (ulimit -f).
  if (sqlite3_system_errno(db) == EFBIG) return "the save file is larger than this system allows";
  std::string message = sqlite3_errmsg(db);
  if (const int error = sqlite3_system_errno(db))
    message += ": " + std::generic_category().message(error);
  return message;
}

bool IsUnreadable(int code) {
  code &= 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

// Which problem a failed SQLite call means for the player.
SaveProblem ProblemOf(int code, int systemError) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return SaveProblem::Busy;
    case SQLITE_FULL:
      return SaveProblem::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return SaveProblem::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return SaveProblem::Damaged;
    default:
      break;
  }
  if (systemError == ENOSPC || systemError == EDQUOT) return SaveProblem::DiskFull;
  if (systemError == EACCES || systemError == EROFS || systemError == EPERM)
    return SaveProblem::ReadOnly;
  return SaveProblem::Failed;
}

SaveProblem ProblemOf(sqlite3* db, int code) {
  return ProblemOf(code, db ? sqlite3_system_errno(db) : 0);
}

// Runs `sql` and hands each row's first column (as text) to `row`; returns SQLite's code.
template <typename Row>
int EachRow(sqlite3* db, const char* sql, Row&& row) {
  SqliteStatement stmt(db, sql);
  if (!stmt) return stmt.Code();
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    row(std::string_view(text ? text : ""));
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The value of one row as its kind, or why it cannot be read. Another program may have stored
// anything: a value of the other storage class counts only when it converts exactly, and nothing
// is cut to fit.
std::optional<PrefValue> ValueOf(sqlite3_stmt* row, std::string_view kind, std::string& why) {
  const int type = sqlite3_column_type(row, 2);
  const double real = sqlite3_column_double(row, 2);
  const sqlite3_int64 integer = sqlite3_column_int64(row, 2);
  if (kind == "int") {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (type == SQLITE_INTEGER && integer >= kMin && integer <= kMax)
      return static_cast<std::int32_t>(integer);
    if (type == SQLITE_FLOAT && std::trunc(real) == real && real >= kMin && real <= kMax)
      return static_cast<std::int32_t>(real);
    why = type == SQLITE_INTEGER ? "does not fit 32 bits" : "is not a whole number";
  } else if (kind == "float") {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (type == SQLITE_FLOAT && std::isfinite(real) && std::abs(real) <= kMax)
      return static_cast<float>(real);
    // A float holds every whole number up to 2^24 exactly.
    if (type == SQLITE_INTEGER && integer >= -(1 << 24) && integer <= (1 << 24))
      return static_cast<float>(integer);
    // SQLite turns a NaN into NULL; the store keeps it as the text "NaN".
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
    if (type == SQLITE_TEXT && text && std::string_view(text) == "NaN")
      return std::numeric_limits<float>::quiet_NaN();
    why =
        type == SQLITE_FLOAT || type == SQLITE_INTEGER ? "does not fit a float" : "is not a number";
  } else {
    why = "has the unknown kind " + std::string(kind);
  }
  return std::nullopt;
}

// Reads every row of prefs the file can still give into `entries`; a row whose value cannot be
// read is logged and left out, so its key reads as never written, and counted into `lost` with
// the rows the damage made unreadable. Returns SQLite's code for the table (SQLITE_OK when all
// of it could be read).
int LoadEntries(sqlite3* db, std::vector<PrefEntry>& entries, Log& log, long* lost = nullptr) {
  long leftOut = 0;
  const auto count = ReadableRows::Each(db, "prefs", "key, type, value", [&](sqlite3_stmt* row) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    std::string why;
    if (!key) {
      ++leftOut;
      return;
    }
    if (auto value = ValueOf(row, type ? type : "", why)) {
      entries.push_back({key, *value});
    } else {
      log.Info(std::string("Prefs: ") + key + " is left out: its stored value " + why);
      ++leftOut;
    }
  });
  if (lost) *lost = count.endKnown ? leftOut + count.unreadable : -1;
  return count.code;
}

// "ok", or the first problem a check of the file finds.
std::string Check(sqlite3* db, const std::filesystem::path& file, int& rc) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  const char* sql = !ec && size <= SqliteStorage::kFullCheckBytes ? "PRAGMA integrity_check(1)"
                                                                  : "PRAGMA quick_check(1)";
  std::string verdict;
  rc = EachRow(db, sql, [&](std::string_view row) {
    if (verdict.empty()) verdict = row;
  });
  return verdict;
}

// "file:<path>?<query>" with the path escaped, for SQLite's URI names.
std::string Uri(const std::filesystem::path& file, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "?" + query;
}

// Says so when the file is too short to be a store (SQLite would quietly start a fresh one over
// it): true when it is, so that it is moved aside like any damaged store.
bool Truncated(const std::filesystem::path& file, Log& log) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size == 0 || size >= kHeaderBytes) return false;
  log.Info("Prefs: " + file.string() + " held only " + std::to_string(size) +
           " bytes, no store; starting a fresh one");
  return true;
}

// Whether the file's header is one SQLite wrote: a damaged one can make SQLite refuse the file,
// or read it without writing ("read-only"), or read only part of it.
bool HeaderIsWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[kHeaderBytes];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return true;  // too short: said elsewhere
  const unsigned pageSize = (h[16] << 8) | h[17];
  const bool powerOfTwo = pageSize == 1 || (pageSize >= 512 && (pageSize & (pageSize - 1)) == 0);
  return std::memcmp(h, "SQLite format 3", 16) == 0 && powerOfTwo && h[18] >= 1 && h[18] <= 2 &&
         h[19] >= 1 && h[19] <= 2 && h[21] == 64 && h[22] == 32 && h[23] == 32;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  auto path = file;
  path += suffix;
  return path;
}

// Why the lock beside the store cannot be taken, in words that name the cause.
std::pair<SaveProblem, std::string> LockTrouble(const std::filesystem::path& lock, int error) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(lock, ec);
  const std::string name = lock.string();
  if (std::filesystem::is_symlink(status))
    return {SaveProblem::NoLock, name + " is a symbolic link, which the game does not follow"};
  if (std::filesystem::is_directory(status)) return {SaveProblem::NoLock, name + " is a folder"};
  const std::string cause = std::generic_category().message(error);
  // A folder that cannot hold the lock cannot hold the store's changes either.
  if (error == EROFS || (!std::filesystem::exists(status) && (error == EACCES || error == EPERM)))
    return {SaveProblem::ReadOnly, "cannot make the lock " + name + ": " + cause};
  return {SaveProblem::NoLock, "cannot take the lock " + name + ": " + cause};
}

}  // namespace

void SqliteStorage::DbClose::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

SqliteStorage::SqliteStorage(Passkey, Db db, std::filesystem::path file, Log& log)
    : db_(std::move(db)), file_(std::move(file)), log_(log) {}
SqliteStorage::~SqliteStorage() {
  upsert_ = {};
  insertDraw_ = {};
}

SqliteStorage::Opened SqliteStorage::Open(const std::filesystem::path& dataDir, Log& log) {
  if (dataDir.empty()) {
    log.Info(
        "Prefs: there is no place for the player's data (no home folder); playing on without "
        "saving");
    return {nullptr, {}, SaveProblem::NoPlace, {}, "no home folder"};
  }
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    const std::string why =
        "cannot create the data directory " + dataDir.string() + " (" + ec.message() + ")";
    log.Info("Prefs: " + why + "; playing on without saving");
    return {nullptr, {}, SaveProblem::NoPlace, {}, why};
  }
  const auto file = dataDir / kFileName;
  // SQLite takes names up to a length of its own, shorter than the system's, and the files it
  // opens beside the store ("-journal" of a salvage's ".fresh") are longer still.
  if (const int limit = sqlite3_vfs_find(nullptr)->mxPathname - kLongestSuffix;
      static_cast<int>(file.string().size()) >= limit) {
    const std::string why = "the path of the save file is " + std::to_string(file.string().size()) +
                            " characters long, and SQLite takes at most " +
                            std::to_string(limit - 1) + " for it (with the files beside it)";
    log.Info("Prefs: " + why + "; playing on without saving");
    return {nullptr, {}, SaveProblem::NoPlace, {}, why};
  }
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec)))
    return ReadOnly(file, SaveProblem::Failed,
                    file.string() + " is a symbolic link, which the game does not follow", log);
  auto lock = InstanceLock::Take(dataDir / kLockFileName);
  if (lock.state() == InstanceLock::State::HeldByOther)
    return ReadOnly(file, SaveProblem::OtherCopy, "another copy of the game holds it", log);
  // Without the lock this copy cannot know it is alone: it writes nothing, as a second copy.
  if (lock.state() == InstanceLock::State::Unavailable) {
    auto [problem, why] = LockTrouble(dataDir / kLockFileName, lock.error());
    return ReadOnly(file, problem, why, log);
  }
  // A salvage stopped after its fresh file was durable is carried to its end first.
  FinishReplacing(file, log);
  Attempt attempt;
  if (Truncated(file, log)) {
    attempt.kind = Attempt::Kind::Unreadable;
    attempt.salvage.nothingRead = true;
  } else {
    attempt = TryOpen(file, log);
  }
  StoreSalvage salvage;
  if (attempt.kind == Attempt::Kind::Unreadable) {
    auto salvaged = std::move(attempt.entries);
    auto draws = std::move(attempt.draws);
    salvage = attempt.salvage;
    attempt = {};
    // The damaged file stays where it is until the fresh one, with all of it, is durable.
    std::string why;
    const auto problem = Replace(file, salvaged, draws, salvage, why, log);
    if (problem != SaveProblem::None) {
      log.Info("Prefs: " + file.string() + " is damaged and the fresh file cannot be made (" +
               why + "); left it as it is and playing on without saving: " + salvage.Kept());
      return {nullptr, std::move(salvaged), problem, {}, why};
    }
    log.Info("Prefs: " + file.string() + " was not a readable store; moved it aside as " +
             salvage.damaged.string() + " and started a fresh one: " + salvage.Kept());
    attempt = TryOpen(file, log);
    if (attempt.kind == Attempt::Kind::Ok) attempt.entries = std::move(salvaged);
  }
  switch (attempt.kind) {
    case Attempt::Kind::Ok:
      attempt.storage->lock_ = std::move(lock);
      return {std::move(attempt.storage), std::move(attempt.entries), SaveProblem::None, salvage,
              ""};
    case Attempt::Kind::NotWritable:
      return ReadOnly(file, attempt.problem, attempt.why, log);
    case Attempt::Kind::Unreadable:
      break;
  }
  log.Info("Prefs: " + file.string() +
           " is still unreadable after a fresh start; playing on without saving");
  return {nullptr, {}, SaveProblem::Damaged, {}, "the fresh file is unreadable too"};
}

SqliteStorage::Attempt SqliteStorage::TryOpen(const std::filesystem::path& file, Log& log) {
  Attempt attempt;
  std::error_code exists;
  if (std::filesystem::exists(file, exists) && !HeaderIsWhole(file)) {
    log.Info("Prefs: " + file.string() + " is damaged: its header is not one SQLite wrote");
    Salvage(file, attempt, log);
    return attempt;
  }
  // Whether the file had a log before this open: one the open makes is empty, and goes with it.
  const bool hadLog = std::filesystem::exists(WithSuffix(file, "-wal"), exists);
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(file.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  Db db(raw);
  // A damaged file is left as it is: closing it must not carry its log into it.
  auto leave = [&] {
    if (db && hadLog) sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db.reset();
  };
  auto notWritable = [&](SaveProblem problem, std::string why) {
    attempt.kind = Attempt::Kind::NotWritable;
    attempt.problem = problem;
    attempt.why = std::move(why);
    return std::move(attempt);
  };
  auto failed = [&](int code) -> Attempt {
    if (IsUnreadable(code)) {
      leave();
      Salvage(file, attempt, log);
      return std::move(attempt);
    }
    return notWritable(ProblemOf(db.get(), code), Message(db.get()));
  };
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kOpenPatienceMs);
  // SQLite opens a write-protected file for reading only, without a word.
  if (sqlite3_db_readonly(db.get(), "main") == 1)
    return notWritable(SaveProblem::ReadOnly, "the file is write-protected");

  // The first statement reads the file: a file that is not a database fails here.
  int version = 0;
  rc = EachRow(db.get(), "PRAGMA user_version",
               [&](std::string_view v) { version = std::atoi(std::string(v).c_str()); });
  if (rc != SQLITE_OK) return failed(rc);
  const std::string verdict = Check(db.get(), file, rc);
  if ((rc == SQLITE_OK && verdict != "ok") || IsUnreadable(rc)) {
    log.Info("Prefs: " + file.string() +
             " is damaged: " + (rc == SQLITE_OK ? verdict : Message(db.get())));
    // Keep what can still be read; the damage is most often in an index, not in the rows.
    leave();
    Salvage(file, attempt, log);
    return attempt;
  }
  if (rc != SQLITE_OK) return failed(rc);
  // No game writes a version below 0, and a file of this version has every table of it.
  const bool tablesMissing = version > 0 && version <= StoreSchema::Version() &&
                             !StoreSchema::HasTables(db.get(), version);
  if (version < 0 || tablesMissing) {
    log.Info("Prefs: " + file.string() + " is damaged: " +
             (version < 0 ? "its schema version " + std::to_string(version) + " is no game's"
                          : std::string("a table of its version is missing")));
    leave();
    Salvage(file, attempt, log);
    return attempt;
  }
  if (version > StoreSchema::Version()) {
    // A newer game wrote this save: read its values but leave the file as it is rather than
    // guess at its format.
    return notWritable(SaveProblem::NewerGame,
                       "written by a newer version of the game, schema " + std::to_string(version));
  }

  std::string mode;
  rc = EachRow(db.get(), "PRAGMA journal_mode=WAL", [&](std::string_view m) { mode = m; });
  if (rc != SQLITE_OK) return failed(rc);
  // A directory that cannot hold the WAL's companion files leaves the file in its old mode.
  if (mode != "wal") return notWritable(SaveProblem::ReadOnly, "cannot use the write-ahead log");
  rc = EachRow(db.get(), "PRAGMA synchronous=FULL", [](std::string_view) {});
  if (rc != SQLITE_OK) return failed(rc);
  rc = StoreSchema::Migrate(db.get(), version);
  if (rc != SQLITE_OK) return failed(rc);

  rc = LoadEntries(db.get(), attempt.entries, log);
  if (rc != SQLITE_OK) return failed(rc);
  attempt.storage = std::make_unique<SqliteStorage>(Passkey{}, std::move(db), file, log);
  if (!attempt.storage->Prepare()) {
    const std::string why = Message(attempt.storage->db_.get());
    attempt.storage.reset();
    return notWritable(SaveProblem::Failed, why);
  }
  return attempt;
}

void SqliteStorage::Salvage(const std::filesystem::path& file, Attempt& attempt, Log& log) {
  attempt.kind = Attempt::Kind::Unreadable;
  attempt.entries.clear();
  attempt.draws.clear();
  // What SQLite's recovery gives back from copies of the file, then the copies as they read.
  StoreRecovery recovery(file);
  if (!recovery.Trouble().empty())
    log.Info("Prefs: the recovery of " + file.string() + " met: " + recovery.Trouble());
  std::set<std::string> keys;
  std::set<std::tuple<std::int64_t, std::uint64_t, std::string>> seen;
  long settingsLost = -1, drawsOnce = 0;
  bool drawsKnown = true;
  for (const auto& db : recovery.Databases()) {
    std::vector<PrefEntry> entries;
    long lost = -1;
    DrawHistory::Readable readable;
    std::string why;
    OpenToRead(db, why, [&](sqlite3* reading) {
      entries.clear();
      const int rc = LoadEntries(reading, entries, log, &lost);
      readable = DrawHistory::ReadEvery(reading);
      return rc;
    });
    for (auto& entry : entries)
      if (keys.insert(entry.key).second) attempt.entries.push_back(std::move(entry));
    if (entries.size() == attempt.entries.size()) settingsLost = lost;
    if (readable.lost < 0) drawsKnown = false;
    drawsOnce = std::max(drawsOnce, static_cast<long>(readable.draws.size()) +
                                        std::max(0L, readable.lost));
    // A row that lost its numbers is no draw: what a damaged page gives for a missing row.
    for (auto& draw : readable.draws)
      if (draw.numbers.size() == kDrawnBalls &&
          seen.emplace(draw.time, draw.seed, DrawHistory::Joined(draw.numbers)).second)
        attempt.draws.push_back(std::move(draw));
  }
  std::stable_sort(attempt.draws.begin(), attempt.draws.end(),
                   [](const FinishedDraw& a, const FinishedDraw& b) { return a.time < b.time; });
  auto& salvage = attempt.salvage;
  salvage.settingsKept = static_cast<long>(attempt.entries.size());
  salvage.drawsKept = static_cast<long>(attempt.draws.size());
  salvage.drawsLost = drawsKnown ? std::max(0L, drawsOnce - salvage.drawsKept) : -1;
  // A store that kept draws had settings: when none is left, some were lost.
  salvage.settingsLost = attempt.entries.empty() && !attempt.draws.empty() ? -1
                                                                           : std::max(0L, settingsLost);
  // The balance follows the draws: without its own row, it is what the last kept draw left; and
  // a player with draws has had the first start's grant, which must not come again over it.
  auto has = [&](std::string_view key) {
    return std::any_of(attempt.entries.begin(), attempt.entries.end(),
                       [&](const PrefEntry& e) { return e.key == key; });
  };
  if (!attempt.draws.empty()) {
    if (!has(keys::Puntos)) {
      // The balance's row was lost with others the file can no longer name.
      if (salvage.settingsLost == 0) salvage.settingsLost = -1;
      salvage.balanceFromDraw = attempt.draws.back().balance;
      attempt.entries.push_back(
          {std::string(keys::Puntos), static_cast<float>(attempt.draws.back().balance)});
    }
    if (!has(keys::PrimerPuntos)) attempt.entries.push_back({std::string(keys::PrimerPuntos), 1.0f});
  }
  salvage.nothingRead = attempt.entries.empty() && attempt.draws.empty();
}

bool SqliteStorage::Prepare() {
  upsert_ =
      SqliteStatement(db_.get(),
                      "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                      true);
  insertDraw_ = SqliteStatement(db_.get(), DrawHistory::kInsert, true);
  return upsert_ && insertDraw_;
}

// Reads the values of a file the game will not write, so that the player plays on from them.
SqliteStorage::Opened SqliteStorage::ReadOnly(const std::filesystem::path& file,
                                              SaveProblem problem, const std::string& why,
                                              Log& log) {
  Opened opened{nullptr, {}, problem, {}, why};
  std::string unread;
  OpenToRead(file, unread, [&](sqlite3* db) {
    opened.entries.clear();
    return LoadEntries(db, opened.entries, log);
  });
  log.Info("Prefs: cannot write " + file.string() + " (" + std::string(SaveProblemText(problem)) +
           ": " + why + "); playing on from its " + std::to_string(opened.entries.size()) +
           " values without saving");
  return opened;
}

SqliteStorage::Db SqliteStorage::OpenToRead(const std::filesystem::path& file, std::string& why,
                                            const std::function<int(sqlite3*)>& read) {
  // Without a write-ahead log beside it no copy has the file open, and nothing is waiting in a
  // log: an immutable open reads it all and, unlike a read-only one, makes no companion files.
  // A log without its shared-memory index is one a killed copy left: it is read with the index
  // in this process's memory (an exclusive open of a file layer without locks, which no writer
  // is there to need), so that nothing is made beside it either.
  std::error_code ec;
  const bool log = std::filesystem::exists(WithSuffix(file, "-wal"), ec);
  const bool index = std::filesystem::exists(WithSuffix(file, "-shm"), ec);
  const std::string alone = "mode=ro&vfs=unix-none";
  std::vector<std::string> ways{Uri(file, "mode=ro"), Uri(file, "immutable=1")};
  if (!log) std::swap(ways[0], ways[1]);
  if (log && !index) ways.insert(ways.begin(), Uri(file, alone.c_str()));
  for (const auto& name : ways) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(
        name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
    Db db(raw);
    if (rc == SQLITE_OK && name.ends_with(alone))
      rc = sqlite3_exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db.get(), 1);
      sqlite3_busy_timeout(db.get(), kOpenPatienceMs);
      // A file cut short still gives the pages it has: SQLite refuses the whole file when its
      // header counts more pages than are left, unless the schema may be written (this
      // connection writes nothing).
      sqlite3_exec(db.get(), "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
      rc = read(db.get());
      if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE || IsUnreadable(rc)) return db;
    }
    why = Message(db.get());
  }
  return nullptr;
}

// "<file>.corrupt-<UTC timestamp>", a name no file has yet.
std::filesystem::path SqliteStorage::AsideName(const std::filesystem::path& file) {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  auto target = WithSuffix(file, (std::string(".corrupt-") + stamp).c_str());
  std::error_code ec;
  for (int i = 1; std::filesystem::exists(target, ec) ||
                  std::filesystem::exists(WithSuffix(target, "-wal"), ec);
       ++i)
    target = WithSuffix(file, (std::string(".corrupt-") + stamp + "-" + std::to_string(i)).c_str());
  return target;
}

SaveProblem SqliteStorage::BuildFresh(const std::filesystem::path& fresh,
                                      std::span<const PrefEntry> entries,
                                      std::span<const FinishedDraw> draws, std::string& why,
                                      Log& log) {
  std::error_code ec;
  StoreFiles::Remove(fresh, ec);
  StoreFiles::Remove(WithSuffix(fresh, "-journal"), ec);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(fresh.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  Db db(raw);
  // One file, with a rollback journal while it is written: it is moved into place whole.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = StoreSchema::Migrate(db.get(), 0);
  if (rc != SQLITE_OK) {
    why = Message(db.get());
    const auto problem = ProblemOf(db.get(), rc);
    db.reset();
    StoreFiles::Remove(fresh, ec);
    return problem;
  }
  SqliteStorage writer(Passkey{}, std::move(db), fresh, log);
  auto problem = writer.Prepare() ? writer.Write(entries, draws, std::chrono::milliseconds(0))
                                  : SaveProblem::Failed;
  why = writer.LastError();
  writer.upsert_ = {};
  writer.insertDraw_ = {};
  writer.db_.reset();
  if (problem == SaveProblem::None && !StoreFiles::SyncFile(fresh, ec)) {
    why = "cannot sync " + fresh.string() + ": " + ec.message();
    problem = SaveProblem::Failed;
  }
  if (problem != SaveProblem::None) StoreFiles::Remove(fresh, ec);
  return problem;
}

SaveProblem SqliteStorage::Replace(const std::filesystem::path& file,
                                   std::span<const PrefEntry> entries,
                                   std::span<const FinishedDraw> draws, StoreSalvage& salvage,
                                   std::string& why, Log& log) {
  const auto folder = file.parent_path();
  const auto fresh = WithSuffix(file, ".fresh");
  // 1. The fresh file, whole and synced, beside the damaged one.
  if (const auto problem = BuildFresh(fresh, entries, draws, why, log);
      problem != SaveProblem::None)
    return problem;
  std::error_code ec;
  auto failed = [&](const char* what) {
    why = std::string(what) + ": " + ec.message();
    std::error_code ignored;
    StoreFiles::Remove(fresh, ignored);
    return ProblemOf(0, ec.value());
  };
  // 2. The damaged file and its companions under a second name, as they are.
  const auto aside = AsideName(file);
  if (!StoreFiles::Link(file, aside, ec)) return failed("cannot keep the damaged file aside");
  for (const char* companion : {"-wal", "-shm"}) {
    std::error_code absent;
    if (std::filesystem::exists(WithSuffix(file, companion), absent) &&
        !StoreFiles::Link(WithSuffix(file, companion), WithSuffix(aside, companion), ec))
      return failed("cannot keep the damaged file's companions aside");
  }
  if (!StoreFiles::SyncFolder(folder, ec)) return failed("cannot sync the folder");
  // 3. From here on the fresh file is the store: a start that finds it finishes the swap.
  if (!StoreFiles::Rename(fresh, WithSuffix(file, kReplacingSuffix), ec) ||
      !StoreFiles::SyncFolder(folder, ec))
    return failed("cannot name the fresh file");
  salvage.damaged = aside;
  // 4. In place of the damaged one; the companions of the damaged file would be read as its own.
  if (!FinishReplacing(file, log)) {
    why = "cannot move the fresh file into place";
    return SaveProblem::Failed;
  }
  return SaveProblem::None;
}

bool SqliteStorage::FinishReplacing(const std::filesystem::path& file, Log& log) {
  const auto ready = WithSuffix(file, kReplacingSuffix);
  std::error_code ec;
  if (!std::filesystem::exists(ready, ec)) {
    // A fresh file that never became durable is nobody's: the damaged one is still in place.
    StoreFiles::Remove(WithSuffix(file, ".fresh"), ec);
    StoreFiles::Remove(WithSuffix(file, ".fresh-journal"), ec);
    return true;
  }
  const bool done = StoreFiles::Remove(WithSuffix(file, "-wal"), ec) &&
                    StoreFiles::Remove(WithSuffix(file, "-shm"), ec) &&
                    StoreFiles::Rename(ready, file, ec) &&
                    StoreFiles::SyncFolder(file.parent_path(), ec);
  if (!done) log.Info("Prefs: cannot put " + ready.string() + " in place: " + ec.message());
  return done;
}

std::filesystem::path SqliteStorage::LockFile() const {
  return file_.parent_path() / kLockFileName;
}

bool SqliteStorage::Exec(const char* sql) {
  return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SaveProblem SqliteStorage::Failure(int code) {
  lastError_ = Message(db_.get());
  const auto problem = ProblemOf(db_.get(), code);
  if (!sqlite3_get_autocommit(db_.get())) Exec("ROLLBACK");
  return problem;
}

SaveProblem SqliteStorage::Write(std::span<const PrefEntry> entries,
                                 std::span<const FinishedDraw> draws,
                                 std::chrono::milliseconds patience) {
  if (lockLost_) return SaveProblem::OtherCopy;
  if (!db_ || !upsert_ || !insertDraw_) return SaveProblem::Damaged;
  // A frame never waits for a lock another program holds: it stays pending for the next frame.
  sqlite3_busy_timeout(db_.get(), static_cast<int>(patience.count()));
  int rc = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Failure(rc);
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
    rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    if (rc != SQLITE_DONE) return Failure(rc);
  }
  for (const auto& draw : draws) {
    DrawHistory::Bind(insertDraw_.get(), draw);
    rc = sqlite3_step(insertDraw_.get());
    sqlite3_reset(insertDraw_.get());
    if (rc != SQLITE_DONE) return Failure(rc);
  }
  // The lock this copy holds must still be the one at its path, or another copy may be writing.
  if (lock_.state() == InstanceLock::State::Held && !lock_.StillAt(LockFile())) {
    Exec("ROLLBACK");
    lockLost_ = true;
    lastError_ = "the lock file " + LockFile().string() +
                 " was removed or replaced while the game ran, so another copy may be writing the "
                 "save; this copy stops saving";
    log_.Info("Prefs: " + lastError_);
    return SaveProblem::OtherCopy;
  }
  rc = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Failure(rc);
  // The write is durable whether or not the log empties (a reader may hold it for a moment).
  if (DurableWrites::Copied())
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  DurableWrites::Done();
  return SaveProblem::None;
}

SaveProblem SqliteStorage::StartAfresh(std::span<const PrefEntry> everything,
                                       std::span<const FinishedDraw> draws) {
  if (lockLost_) return SaveProblem::OtherCopy;
  // The damaged file is closed without carrying its log into it, and read from copies.
  upsert_ = {};
  insertDraw_ = {};
  if (db_) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  db_.reset();
  Attempt read;
  Salvage(file_, read, log_);
  // Its draws go on into the fresh file before this run's; this run's values are the newest.
  auto kept = std::move(read.draws);
  kept.insert(kept.end(), draws.begin(), draws.end());
  std::vector<PrefEntry> values(everything.begin(), everything.end());
  StoreSalvage salvage;
  const auto problem = Replace(file_, values, kept, salvage, lastError_, log_);
  if (problem != SaveProblem::None) return problem;
  log_.Info("Prefs: " + file_.string() + " turned out damaged; moved it aside as " +
            salvage.damaged.string() +
            " and started a fresh one with every value of this run and every draw it could read");
  auto attempt = TryOpen(file_, log_);
  if (attempt.kind != Attempt::Kind::Ok) {
    lastError_ = attempt.why.empty() ? "the fresh file is unreadable too" : attempt.why;
    return attempt.kind == Attempt::Kind::NotWritable ? attempt.problem : SaveProblem::Damaged;
  }
  db_ = std::move(attempt.storage->db_);
  upsert_ = std::move(attempt.storage->upsert_);
  insertDraw_ = std::move(attempt.storage->insertDraw_);
  DurableWrites::Done();
  return SaveProblem::None;
}

void SqliteStorage::LimitPages(int pages) {
  auto sql = "PRAGMA max_page_count=" + std::to_string(pages);
  Exec(sql.c_str());
}

}  // namespace bombo
