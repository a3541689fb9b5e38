#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/FinishedDraw.h"
#include "core/SqliteStorage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bombo {

class Log;

// The player's finished draws, one row each in the `draws` table of the store's file. The store
// writes them (Prefs::KeepDraw), in the transaction that pays the draw's prize; this reads them,
// through a connection of its own that never writes.
class DrawHistory {
 public:
  using Draw = FinishedDraw;
  static constexpr int kNumbers = 25;

  // The history in the store's file of `dataDir`, or none (said in the log) when the file cannot
  // be read or has no `draws` table.
  static std::unique_ptr<DrawHistory> Open(const std::filesystem::path& dataDir, Log& log);
  ~DrawHistory();
  DrawHistory(const DrawHistory&) = delete;
  DrawHistory& operator=(const DrawHistory&) = delete;

  // The last `count` draws, newest first.
  std::vector<Draw> Last(int count) const;
  // How often each number came out over every draw kept (index 1 to 25).
  std::array<long, kNumbers + 1> Counts() const;
  // How many draws are kept.
  long Size() const;
  // The newest kept draw of number (seed) `seed`, if any.
  std::optional<Draw> Newest(std::uint64_t seed) const;

  // Every draw the store's file in `db` can still give, oldest first, however damaged the file:
  // `lost` counts the draws it once kept that can no longer be read (-1: some, the file cannot
  // tell how many).
  struct Readable {
    std::vector<Draw> draws;
    long lost = 0;
    bool table = true;  // false: the file has no draws table it can read
  };
  static Readable ReadEvery(sqlite3* db);
  // The same for `bombo --history`: the store's file of `dataDir` opened for reading only, so
  // that nothing is created, moved or repaired. `problem` says what could not be read (empty
  // when everything could).
  static Readable ReadFile(const std::filesystem::path& dataDir, std::string& problem);

  // The statement that adds a draw, and its values bound to it: the store runs it.
  static constexpr const char* kInsert =
      "INSERT INTO draws(time, seed, speed, turns, numbers, marks, matches, price, prize, balance,"
      " presses, checksum, physics) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // A damaged draw keeps a checksum that does not match, so that it stays damaged.
  static void Bind(sqlite3_stmt* insert, const Draw& draw);
  // A checksum (64-bit FNV-1a) of every field of the draw as the table keeps it.
  static std::int64_t Checksum(const Draw& draw);

  // The numbers as the table keeps them: "16 9 2".
  static std::string Joined(const std::vector<int>& numbers);
  static std::vector<int> Split(const std::string& text);
  // The presses as the table keeps them: "12:Play 388:Auto".
  static std::string JoinedPresses(const std::vector<DrawPress>& presses);
  static std::vector<DrawPress> SplitPresses(const std::string& text);

 private:
  explicit DrawHistory(SqliteStorage::Db db);
  static Draw FromRow(sqlite3_stmt* row);
  static constexpr const char* kColumns =
      "time, seed, speed, turns, numbers, marks, matches, price, prize, balance";
  // Selects the columns every reader selects, the presses, the checksum and the physics, with
  // `rest` after
  // the table.
  SqliteStatement SelectWithPresses(const char* rest) const;

  SqliteStorage::Db db_;
};

}  // namespace bombo
