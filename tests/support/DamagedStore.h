#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SqlRows.h"

namespace bombo::test {

// Another program (as the sqlite3 shell would) holding the write lock of a store's file in
// BEGIN EXCLUSIVE, from Hold() until Release() or the end of this object.
class LockHolder {
 public:
  explicit LockHolder(std::filesystem::path file) : file_(std::move(file)) {}
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  void Hold() {
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      close(ready[0]);
      close(release[1]);
      sqlite3* db = nullptr;
      sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
      const char ok = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
      if (write(ready[1], &ok, 1) != 1) _exit(1);
      char c;
      while (read(release[0], &c, 1) > 0) {
      }
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_TRUE(ok) << "the other program could not take the lock";
    release_ = release[1];
  }
  void Release() {
    if (pid_ <= 0) return;
    close(release_);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  std::filesystem::path file_;
  pid_t pid_ = -1;
  int release_ = -1;
};

// Changes one letter of the key "Puntos" inside the index of the prefs table of the store's
// `file`, so that the index no longer matches its rows: quick_check passes such a file,
// integrity_check does not, and the upsert of the balance no longer finds its row.
inline void DamageThePrefsIndex(const std::filesystem::path& file) {
  const int page = std::stoi(
      SqlRows(file, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'"));
  const int pageSize = std::stoi(SqlRows(file, "PRAGMA page_size"));
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(io)), std::istreambuf_iterator<char>());
  const auto begin = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(pageSize);
  const auto at = bytes.find("Puntos", begin);
  ASSERT_TRUE(at != std::string::npos && at < begin + pageSize) << "no index entry to damage";
  io.seekp(static_cast<std::streamoff>(at + 5));
  io.put('t');
  io.close();
  ASSERT_EQ(SqlRows(file, "PRAGMA quick_check"), "ok\n");
  ASSERT_NE(SqlRows(file, "PRAGMA integrity_check"), "ok\n");
}

}  // namespace bombo::test
