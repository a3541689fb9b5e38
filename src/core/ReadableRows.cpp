#include "core/ReadableRows.h"

#include <sqlite3.h>

#include <algorithm>

#include "core/SqliteStatement.h"

namespace bombo {

namespace {

// How many rowids in a row the lookups try past the last row found when the file cannot say
// where the table ends.
constexpr long kLookAhead = 200;

// The highest rowid the file can still name for `table`, or -1: the table's own end, or the
// counter of an AUTOINCREMENT table, which lives on a page of its own.
sqlite3_int64 LastRowid(sqlite3* db, const std::string& table) {
  sqlite3_int64 last = -1;
  for (const std::string& sql : {"SELECT max(rowid) FROM " + table,
                                 "SELECT seq FROM sqlite_sequence WHERE name = '" + table + "'"}) {
    SqliteStatement query(db, sql.c_str());
    if (query && sqlite3_step(query.get()) == SQLITE_ROW &&
        sqlite3_column_type(query.get(), 0) != SQLITE_NULL)
      last = std::max(last, sqlite3_column_int64(query.get(), 0));
  }
  return last;
}

}  // namespace

ReadableRows::Count ReadableRows::Each(sqlite3* db, const std::string& table,
                                       const std::string& columns,
                                       const std::function<void(sqlite3_stmt*)>& row) {
  Count count;
  const std::string select = "SELECT " + columns + ", rowid FROM " + table;
  SqliteStatement scan(db, (select + " ORDER BY rowid").c_str());
  if (!scan) {
    count.table = false;
    count.code = scan.Code();
    return count;
  }
  const int rowidColumn = sqlite3_column_count(scan.get()) - 1;
  sqlite3_int64 last = 0;
  int rc;
  while ((rc = sqlite3_step(scan.get())) == SQLITE_ROW) {
    last = sqlite3_column_int64(scan.get(), rowidColumn);
    row(scan.get());
    ++count.read;
  }
  count.code = rc == SQLITE_DONE ? SQLITE_OK : rc;
  if (rc == SQLITE_DONE) return count;

  SqliteStatement lookup(db, (select + " WHERE rowid = ?").c_str());
  if (!lookup) return count;
  const sqlite3_int64 end = LastRowid(db, table);
  count.endKnown = end >= 0;
  long missed = 0, failed = 0;
  for (sqlite3_int64 id = last + 1; count.endKnown ? id <= end : missed < kLookAhead; ++id) {
    sqlite3_bind_int64(lookup.get(), 1, id);
    rc = sqlite3_step(lookup.get());
    if (rc == SQLITE_ROW) {
      row(lookup.get());
      ++count.read;
      count.unreadable += failed;
      missed = failed = 0;
    } else {
      ++missed;
      failed += rc != SQLITE_DONE;
      if (count.endKnown) {
        count.unreadable += failed;
        failed = 0;
      }
    }
    sqlite3_reset(lookup.get());
  }
  return count;
}

}  // namespace bombo
