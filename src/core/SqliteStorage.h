#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/InstanceLock.h"
#include "core/PrefsStorage.h"
#include "core/SqliteStatement.h"
#include "core/StoreSalvage.h"

struct sqlite3;

namespace bombo {

class Log;

// The store's file: one SQLite database "prefs.sqlite3" with the table
//   prefs(key TEXT PRIMARY KEY, type TEXT 'int' | 'float', value INTEGER | REAL)
// and the tables of StoreSchema, whose version is in PRAGMA user_version; in WAL mode with full
// sync so that a committed frame survives a killed process or a power cut. One copy of the game
// at a time writes it: the copy that holds "prefs.sqlite3.lock" beside it.
class SqliteStorage final : public PrefsStorage {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";
  static constexpr const char* kLockFileName = "prefs.sqlite3.lock";
  // The fresh file of a salvage once it is durable, until it takes the damaged one's place.
  static constexpr const char* kReplacingSuffix = ".salvaged";
  // Files up to this size get a full integrity_check when opened (a damaged index passes the
  // quick one); a store of the game's keys is a few dozen KiB.
  static constexpr std::uintmax_t kFullCheckBytes = 4u << 20;

  struct Opened {
    std::unique_ptr<SqliteStorage> storage;   // none when the file cannot be written
    std::vector<PrefEntry> entries;           // what the file held, as far as it could be read
    SaveProblem problem = SaveProblem::None;  // why nothing will be saved, when storage is none
    StoreSalvage salvage;                     // what a damaged file gave the fresh one
    std::string why;                          // the problem's cause, in the file's own words
  };

  // Opens (creating when absent) the store in `dataDir`. A file that is not a readable store, or
  // a damaged one, is moved aside as "prefs.sqlite3.corrupt-<timestamp>" and a fresh one starts
  // with every row of every table that could still be read, settings and draws alike. A file that
  // can be read but not written (read-only, a full disk, a newer game's, another copy's) is read
  // without a storage, so the game plays from its values and says that nothing is saved. Every such
  // case is logged once.
  static Opened Open(const std::filesystem::path& dataDir, Log& log);

  struct DbClose {
    void operator()(sqlite3* db) const;
  };
  using Db = std::unique_ptr<sqlite3, DbClose>;

  // Opens `file` for reading only, never creating or changing anything, and makes `read` its first
  // read. A read-only open uses the WAL's companion files, and makes them when absent; so while
  // no log lies beside the file (no copy has it open) it is opened as immutable, else read-only,
  // and the other way is tried when the first cannot read. A damaged file opens
  // (`read` sees the damage); none, with `why`, when neither way can read the file at all.
  static Db OpenToRead(const std::filesystem::path& file, std::string& why,
                       const std::function<int(sqlite3*)>& read);

 private:
  struct Passkey {};

 public:
  SqliteStorage(Passkey, Db db, std::filesystem::path file, Log& log);
  ~SqliteStorage() override;

  SaveProblem Write(std::span<const PrefEntry> entries, std::span<const FinishedDraw> draws,
                    std::chrono::milliseconds patience) override;
  SaveProblem StartAfresh(std::span<const PrefEntry> everything,
                          std::span<const FinishedDraw> draws) override;
  std::string LastError() const override { return lastError_; }

  // Caps the database at `pages` pages, so that writes fail as on a full disk.
  void LimitPages(int pages);

 private:
  // What one attempt to open the file for writing found.
  struct Attempt {
    enum class Kind { Ok, Unreadable, NotWritable } kind = Kind::Ok;
    std::unique_ptr<SqliteStorage> storage;
    std::vector<PrefEntry> entries;   // for Unreadable: what could be salvaged
    std::vector<FinishedDraw> draws;  // for Unreadable: the draws that could be salvaged
    StoreSalvage salvage;             // for Unreadable: what was kept and lost
    SaveProblem problem = SaveProblem::None;
    std::string why;
  };

  static Attempt TryOpen(const std::filesystem::path& file, Log& log);
  // Reads every row of every table the damaged `file` still gives into `attempt`.
  static void Salvage(const std::filesystem::path& file, Attempt& attempt, Log& log);
  static Opened ReadOnly(const std::filesystem::path& file, SaveProblem problem,
                         const std::string& why, Log& log);
  static std::filesystem::path AsideName(const std::filesystem::path& file);
  // Writes `entries` and `draws` into a new file `fresh`, synced.
  static SaveProblem BuildFresh(const std::filesystem::path& fresh,
                                std::span<const PrefEntry> entries,
                                std::span<const FinishedDraw> draws, std::string& why, Log& log);
  // Puts a fresh file with `entries` and `draws` in the place of the damaged `file`, which stays
  // beside it unchanged (`salvage.damaged`): the fresh one is durable before anything else
  // happens, so that a stop at any moment leaves one or the other in place.
  static SaveProblem Replace(const std::filesystem::path& file, std::span<const PrefEntry> entries,
                             std::span<const FinishedDraw> draws, StoreSalvage& salvage,
                             std::string& why, Log& log);
  // Carries a replacement whose fresh file is durable to its end (true when none is left).
  static bool FinishReplacing(const std::filesystem::path& file, Log& log);
  SaveProblem Failure(int code);
  bool Prepare();
  bool Exec(const char* sql);
  std::filesystem::path LockFile() const;

  Db db_;
  SqliteStatement upsert_;
  SqliteStatement insertDraw_;
  std::filesystem::path file_;
  InstanceLock lock_;
  Log& log_;
  std::string lastError_;
  bool lockLost_ = false;  // the lock file was taken from under this copy: it writes no more
};

}  // namespace bombo
