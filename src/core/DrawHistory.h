#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/SqliteStorage.h"

namespace bombo {

class Log;

// The player's finished draws, one row each in the `draws` table of the store's file (the
// settings' `prefs` table is never touched). It has a connection of its own to the file, which the
// store must have opened (and brought up to date) first.
class DrawHistory {
 public:
  struct Draw {
    std::int64_t time = 0;  // when the draw ended, in seconds since 1970 (UTC)
    std::uint64_t seed = 0;
    int speed = 0;             // the speed level played
    int turns = 0;             // the turns setting played
    std::vector<int> numbers;  // the fifteen in the order they came out
    std::vector<int> marks;    // the ticket's, ascending
    std::vector<int> matches;  // the marked numbers drawn, ascending
    double price = 0.0;        // what the ticket cost (0 in the free mode)
    int prize = 0;
    double balance = 0.0;  // the balance once the prize is in
  };
  static constexpr int kNumbers = 25;

  // The history in the store's file of `dataDir`, or none (said in the log) when the file cannot
  // be opened for writing or has no `draws` table.
  static std::unique_ptr<DrawHistory> Open(const std::filesystem::path& dataDir, Log& log);
  ~DrawHistory();
  DrawHistory(const DrawHistory&) = delete;
  DrawHistory& operator=(const DrawHistory&) = delete;

  // Adds a finished draw; false (said in the log) when the file would not take it.
  bool Append(const Draw& draw);
  // The last `count` draws, newest first.
  std::vector<Draw> Last(int count) const;
  // How often each number came out over every draw kept (index 1 to 25).
  std::array<long, kNumbers + 1> Counts() const;
  // How many draws are kept.
  long Size() const;

  // The numbers as the table keeps them: "16 9 2".
  static std::string Joined(const std::vector<int>& numbers);
  static std::vector<int> Split(const std::string& text);

 private:
  DrawHistory(SqliteStorage::Db db, Log& log);

  SqliteStorage::Db db_;
  Log& log_;
};

}  // namespace bombo
