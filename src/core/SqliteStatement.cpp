/*
 * Owns one prepared statement from preparing to finalizing, and passes it on by move together with
 * its result code.
 */
#include "core/SqliteStatement.h"

#include <sqlite3.h>

namespace bombo {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql, bool persistent)
    : code_(sqlite3_prepare_v3(db, sql, -1, persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt_,
                               nullptr)) {}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(stmt_);
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    // Finalizing a null pointer does nothing, so an empty target needs no test.
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
    code_ = other.code_;
  }
  return *this;
}

}  // namespace bombo
