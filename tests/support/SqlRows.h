#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace bombo::test {

// Runs `sql` on `db` and returns its rows as text, one line a row, the columns joined by '|' and
// NULL written as "NULL", the way the sqlite3 tool prints them.
inline std::string SqlRows(sqlite3* db, const std::string& sql) {
  std::string rows;
  sqlite3_exec(
      db, sql.c_str(),
      [](void* out, int columns, char** values, char**) {
        auto& text = *static_cast<std::string*>(out);
        for (int i = 0; i < columns; ++i) {
          // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict inside
          // `const char* + std::string`.
          if (i) text += '|';
          text += values[i] ? values[i] : "NULL";
        }
        text += '\n';
        return 0;
      },
      &rows, nullptr);
  return rows;
}

// The same on the database `file`, through a connection of its own, as any SQLite tool would.
inline std::string SqlRows(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  auto rows = SqlRows(db, sql);
  sqlite3_close(db);
  return rows;
}

}  // namespace bombo::test
