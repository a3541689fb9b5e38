#pragma once

#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace bombo {

// Reads every row of a table that a damaged file can still give, in rowid order. A scan stops
// at the first page SQLite finds damaged; the rows after it are looked up one rowid at a time,
// so that one bad page costs only the rows on it.
class ReadableRows {
 public:
  struct Count {
    long read = 0;         // rows handed over
    long unreadable = 0;   // rowids whose lookup met the damage
    bool endKnown = true;  // false: the file cannot tell how many rows the table had, so that
                           // `unreadable` counts only those met before the lookups gave up
    bool table = true;     // false when the table cannot be read at all (its schema is lost)
    int code = 0;          // SQLite's code for the scan: SQLITE_OK when it read the whole table
  };

  // Hands each readable row of `columns` (a select list) from `table` to `row`, which reads its
  // columns from 0.
  static Count Each(sqlite3* db, const std::string& table, const std::string& columns,
                    const std::function<void(sqlite3_stmt*)>& row);
};

}  // namespace bombo
