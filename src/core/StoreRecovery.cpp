#include "core/StoreRecovery.h"

#include <sqlite3.h>
#include <sqlite3recover.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <set>

#include "core/SqliteStatement.h"
#include "core/StoreSchema.h"

namespace bombo {

namespace {

constexpr const char* kLost = "lost_and_found";

int Exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

std::set<std::string> Columns(sqlite3* db, const std::string& table) {
  std::set<std::string> columns;
  SqliteStatement info(db, ("PRAGMA table_info(\"" + table + "\")").c_str());
  while (info && sqlite3_step(info.get()) == SQLITE_ROW)
    columns.insert(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
  return columns;
}

std::vector<std::string> Tables(sqlite3* db) {
  std::vector<std::string> tables;
  SqliteStatement list(db, "SELECT name FROM sqlite_schema WHERE type = 'table'");
  while (list && sqlite3_step(list.get()) == SQLITE_ROW)
    tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0)));
  return tables;
}

// Gives the recovered rows of tables whose schema is lost, or whose name is, to the store's own
// tables, by their shape: a setting is a text key, its kind and a value; a draw is the id, three
// whole numbers, the seed, three texts of numbers, the price, the prize and the balance.
void Regroup(sqlite3* db) {
  // The store's tables as the newest game has them; a step already there fails harmlessly.
  for (const auto& step : StoreSchema::Steps()) Exec(db, step.sql);
  const std::string drawColumns =
      "time, seed, speed, turns, numbers, marks, matches, price, prize, balance";
  const auto draws = Columns(db, "draws");
  for (const auto& table : Tables(db)) {
    if (table == "draws" || table == "prefs" || table.starts_with("sqlite_")) continue;
    const auto columns = Columns(db, table);
    if (table == kLost) {
      // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict inside
      // `const char* + std::string`.
      auto c = [](int i) {
        std::string name = "c";
        name += std::to_string(i);
        return name;
      };
      Exec(db, "INSERT OR IGNORE INTO prefs(key, type, value) SELECT c0, c1, c2 FROM " +
                   std::string(kLost) +
                   " WHERE nfield = 3 AND typeof(c0) = 'text' AND c1 IN ('int', 'float')"
                   " AND c2 IS NOT NULL");
      if (!columns.contains(c(10))) continue;
      std::string select = "id";
      for (int i = 1; i <= 10; ++i) {
        select += ", ";
        select += c(i);
      }
      std::string into = "id, " + drawColumns;
      for (const auto* extra : {"presses", "checksum", "physics"}) {
        const int at = extra == std::string("presses")    ? 11
                       : extra == std::string("checksum") ? 12
                                                          : 13;
        if (columns.contains(c(at)) && draws.contains(extra)) {
          select += ", CASE WHEN nfield > ";
          select += std::to_string(at);
          select += " THEN ";
          select += c(at);
          select += " END";
          into += std::string(", ") + extra;
        }
      }
      Exec(db, "INSERT OR IGNORE INTO draws(" + into + ") SELECT " + select + " FROM " + kLost +
                   " WHERE nfield BETWEEN 11 AND 14 AND c0 IS NULL AND typeof(c5) = 'text'"
                   " AND typeof(c6) = 'text' AND typeof(c7) = 'text'"
                   " AND typeof(c1) = 'integer' AND typeof(c2) = 'integer'");
    } else if (columns.contains("numbers") && columns.contains("balance") &&
               columns.contains("marks")) {
      // The draws under a damaged name.
      Exec(db, "INSERT OR IGNORE INTO draws(" + drawColumns + ") SELECT " + drawColumns +
                   " FROM \"" + table + "\"");
    }
  }
}

// Puts back the header fields of a copy that SQLite must read before anything else, so that a
// flipped byte there does not hide every page: the name, the versions and the fixed fractions.
// The page size is left to the recovery, which finds it from the pages.
void MendHeader(const std::filesystem::path& copy, bool logged) {
  std::fstream io(copy, std::ios::in | std::ios::out | std::ios::binary);
  char header[24];
  if (!io.read(header, sizeof header)) return;
  std::memcpy(header, "SQLite format 3", 16);
  header[18] = header[19] = logged ? 2 : 1;
  header[21] = 64;
  header[22] = header[23] = 32;
  io.seekp(0);
  io.write(header, sizeof header);
}

}  // namespace

StoreRecovery::StoreRecovery(const std::filesystem::path& file) {
  std::string pattern = (std::filesystem::temp_directory_path() / "bombo-salvage-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    trouble_ = "no folder for the recovery";
    return;
  }
  folder_ = pattern;
  std::error_code ec;
  auto wal = file;
  wal += "-wal";
  const bool hasWal = std::filesystem::exists(wal, ec);
  const auto plain = folder_ / "plain";
  std::filesystem::create_directory(plain, ec);
  if (!std::filesystem::copy_file(file, plain / "store", ec)) {
    trouble_ = "cannot copy the file: " + ec.message();
    return;
  }
  MendHeader(plain / "store", false);
  std::vector<std::filesystem::path> copies;
  if (hasWal) {
    const auto logged = folder_ / "logged";
    std::filesystem::create_directory(logged, ec);
    if (std::filesystem::copy_file(file, logged / "store", ec) &&
        std::filesystem::copy_file(wal, logged / "store-wal", ec)) {
      MendHeader(logged / "store", true);
      Recover(logged / "store", folder_ / "logged.db");
      copies.push_back(logged / "store");
    }
  }
  Recover(plain / "store", folder_ / "plain.db");
  copies.push_back(plain / "store");
  // Then the copies as SQLite reads them, row by row.
  databases_.insert(databases_.end(), copies.begin(), copies.end());
}

StoreRecovery::~StoreRecovery() {
  std::error_code ec;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

void StoreRecovery::Recover(const std::filesystem::path& copy, const std::filesystem::path& out) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    trouble_ = sqlite3_errmsg(db);
    sqlite3_close(db);
    return;
  }
  sqlite3_recover* recover = sqlite3_recover_init(db, "main", out.c_str());
  sqlite3_recover_config(recover, SQLITE_RECOVER_LOST_AND_FOUND, const_cast<char*>(kLost));
  int freelist = 0;  // rows on free pages were taken out of the store: they stay out
  sqlite3_recover_config(recover, SQLITE_RECOVER_FREELIST_CORRUPT, &freelist);
  sqlite3_recover_run(recover);
  if (sqlite3_recover_errcode(recover) != SQLITE_OK)
    trouble_ = sqlite3_recover_errmsg(recover);
  const int rc = sqlite3_recover_finish(recover);
  sqlite3_close(db);
  if (rc != SQLITE_OK) return;
  sqlite3* recovered = nullptr;
  if (sqlite3_open_v2(out.c_str(), &recovered, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    Regroup(recovered);
    databases_.push_back(out);
  }
  sqlite3_close(recovered);
}

}  // namespace bombo
