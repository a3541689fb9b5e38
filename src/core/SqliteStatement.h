#pragma once

#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace bombo {

// One prepared statement of a connection to the store's file, finalized when it goes. Empty when
// the text could not be prepared; Code() then says why in SQLite's words.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  // Prepares `sql` on `db`; a `persistent` statement is one kept for the connection's whole life.
  SqliteStatement(sqlite3* db, const char* sql, bool persistent = false);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept
      : stmt_(std::exchange(other.stmt_, nullptr)), code_(other.code_) {}
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  // SQLite's code from preparing the statement.
  int Code() const { return code_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = 0;
};

}  // namespace bombo
