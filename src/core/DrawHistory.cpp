/*
 * Turns draws into rows of the store's `draws` table and back. Bind and FromRow are the two halves
 * of the row format: they share the order of columns and the text helpers, and the checksum that
 * one writes and the other recomputes marks a row changed in between as damaged. Last, Newest and
 * Counts select through the connection that Open keeps, while ReadFile and ReadEvery take a
 * separate path that gathers what a damaged file still gives.
 */
#include "core/DrawHistory.h"

#include <charconv>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/Log.h"
#include "core/ReadableRows.h"
#include "core/SqliteStatement.h"

namespace bombo {

namespace {

// How long a read waits for a lock held by another connection, such as the store's, before SQLite
// gives up with SQLITE_BUSY.
constexpr int kPatienceMs = 2000;

// Copies the text, since SQLite's pointer lasts only until the next step; NULL becomes an empty
// string, so callers that must tell the two apart check the column's type first.
std::string Column(sqlite3_stmt* stmt, int column) {
  const auto* text = sqlite3_column_text(stmt, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

DrawHistory::DrawHistory(SqliteStorage::Db db) : db_(std::move(db)) {}
DrawHistory::~DrawHistory() = default;

std::unique_ptr<DrawHistory> DrawHistory::Open(const std::filesystem::path& dataDir, Log& log) {
  const auto file = dataDir / SqliteStorage::kFileName;
  bool hasTable = false;
  std::string why;
  auto db = SqliteStorage::OpenToRead(file, why, [&](sqlite3* reading) {
    SqliteStatement probe(reading, "SELECT id FROM draws LIMIT 1");
    // Preparing a statement fails when its table is missing, so this tells a file without draws
    // from an empty table, which prepares and then steps to SQLITE_DONE.
    hasTable = static_cast<bool>(probe);
    // A file without the table reads well enough: it has nothing to show.
    if (!probe) return probe.Code() == SQLITE_ERROR ? SQLITE_OK : probe.Code();
    return sqlite3_step(probe.get());
  });
  if (!db) {
    log.Info("History: cannot read " + file.string() + ": " + why);
    return nullptr;
  }
  sqlite3_busy_timeout(db.get(), kPatienceMs);
  if (!hasTable) {
    log.Info("History: " + file.string() + " has no draws table");
    return nullptr;
  }
  return std::unique_ptr<DrawHistory>(new DrawHistory(std::move(db)));
}

// Parameters count from 1 in the order of kInsert, while FromRow counts columns from 0: a new
// field needs its place in both, in kInsert and in the selects.
void DrawHistory::Bind(sqlite3_stmt* s, const Draw& draw) {
  // Every value is bound, never written into the statement's text.
  sqlite3_bind_int64(s, 1, draw.time);
  // SQLite's integers are signed, so a seed of 2^63 or more is kept as a negative number;
  // FromRow's cast back restores the same 64 bits.
  sqlite3_bind_int64(s, 2, static_cast<sqlite3_int64>(draw.seed));
  sqlite3_bind_int(s, 3, draw.speed);
  sqlite3_bind_int(s, 4, draw.turns);
  // SQLITE_TRANSIENT makes SQLite copy the text at once; the joined string is a temporary that is
  // gone before the statement runs.
  sqlite3_bind_text(s, 5, Joined(draw.numbers).c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 6, Joined(draw.marks).c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 7, Joined(draw.matches).c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_double(s, 8, draw.price);
  sqlite3_bind_int(s, 9, draw.prize);
  sqlite3_bind_double(s, 10, draw.balance);
  // NULL means the presses are unknown, an empty text that none were made; FromRow keeps the two
  // apart.
  if (draw.presses)
    sqlite3_bind_text(s, 11, JoinedPresses(*draw.presses).c_str(), -1, SQLITE_TRANSIENT);
  else
    sqlite3_bind_null(s, 11);
  const std::int64_t checksum = Checksum(draw);
  sqlite3_bind_int64(s, 12, draw.damaged ? ~checksum : checksum);
  if (draw.physics)
    sqlite3_bind_text(s, 13, draw.physics->c_str(), -1, SQLITE_TRANSIENT);
  else
    sqlite3_bind_null(s, 13);
}

// Changing the order, the formatting or the set of these fields would make rows already kept read
// as damaged. The physics stays out of the sum, so a row still verifies when its physics is
// selected as NULL.
std::int64_t DrawHistory::Checksum(const Draw& draw) {
  // The fields as text, each ended by a byte no field holds; reals at full precision.
  char reals[80];
  // 17 significant digits tell any two doubles apart. The longest takes 24 characters, so both
  // with the separator and the final zero need 50 of the 80.
  std::snprintf(reals, sizeof reals, "%.17g\x1f%.17g", draw.price, draw.balance);
  const std::string fields[] = {std::to_string(draw.time),
                                std::to_string(draw.seed),
                                std::to_string(draw.speed),
                                std::to_string(draw.turns),
                                Joined(draw.numbers),
                                Joined(draw.marks),
                                Joined(draw.matches),
                                reals,
                                std::to_string(draw.prize),
                                draw.presses ? JoinedPresses(*draw.presses) : "\x1e"};
  std::uint64_t hash = 14695981039346656037ull;
  for (const auto& field : fields) {
    // Taken as unsigned char so that a byte above 0x7f changes only the low eight bits before the
    // multiplication, which wraps modulo 2^64.
    for (unsigned char c : field) hash = (hash ^ c) * 1099511628211ull;
    // Without the end byte, speed 1 with turns 10 and speed 11 with turns 0 would both hash as
    // "110".
    hash = (hash ^ 0x1f) * 1099511628211ull;
  }
  return static_cast<std::int64_t>(hash);
}

// Expects kColumns first, then presses, checksum and physics at 10, 11 and 12. The presses must be
// read before the checksum is compared, because Checksum covers them.
DrawHistory::Draw DrawHistory::FromRow(sqlite3_stmt* s) {
  Draw draw;
  draw.time = sqlite3_column_int64(s, 0);
  draw.seed = static_cast<std::uint64_t>(sqlite3_column_int64(s, 1));
  draw.speed = sqlite3_column_int(s, 2);
  draw.turns = sqlite3_column_int(s, 3);
  draw.numbers = Split(Column(s, 4));
  draw.marks = Split(Column(s, 5));
  draw.matches = Split(Column(s, 6));
  draw.price = sqlite3_column_double(s, 7);
  draw.prize = sqlite3_column_int(s, 8);
  draw.balance = sqlite3_column_double(s, 9);
  // The presses follow the columns every reader selects, where the reader asks for them.
  if (sqlite3_column_count(s) > 10 && sqlite3_column_type(s, 10) != SQLITE_NULL)
    draw.presses = SplitPresses(Column(s, 10));
  // A row kept before rows had checksums has none to fail.
  if (sqlite3_column_count(s) > 11 && sqlite3_column_type(s, 11) != SQLITE_NULL)
    draw.damaged = sqlite3_column_int64(s, 11) != Checksum(draw);
  if (sqlite3_column_count(s) > 12 && sqlite3_column_type(s, 12) != SQLITE_NULL)
    draw.physics = Column(s, 12);
  return draw;
}

// A step that fails ends the loop like the end of the rows, so the caller gets the draws read
// until then.
std::vector<DrawHistory::Draw> DrawHistory::Last(int count) const {
  std::vector<Draw> draws;
  SqliteStatement select = SelectWithPresses("ORDER BY id DESC LIMIT ?");
  if (!select) return draws;
  sqlite3_bind_int(select.get(), 1, count);
  while (sqlite3_step(select.get()) == SQLITE_ROW) draws.push_back(FromRow(select.get()));
  return draws;
}

// Several rows may share a seed; the highest id is the one kept last.
std::optional<DrawHistory::Draw> DrawHistory::Newest(std::uint64_t seed) const {
  SqliteStatement select = SelectWithPresses("WHERE seed = ? ORDER BY id DESC LIMIT 1");
  if (!select) return std::nullopt;
  sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(seed));
  if (sqlite3_step(select.get()) != SQLITE_ROW) return std::nullopt;
  return FromRow(select.get());
}

// A file the game has not brought up to date has no presses or physics yet: its draws read
// without them.
SqliteStatement DrawHistory::SelectWithPresses(const char* rest) const {
  // Naming a missing column makes the statement fail to prepare, so the selects are tried from the
  // fullest to the barest. A table with presses but no checksum fails the first two and is read by
  // the third. The NULLs hold the places FromRow counts on.
  for (const char* presses : {", presses, checksum, physics", ", presses, checksum, NULL",
                              ", presses, NULL, NULL", ", NULL, NULL, NULL"}) {
    const std::string sql = std::string("SELECT ") + kColumns + presses + " FROM draws " + rest;
    SqliteStatement select(db_.get(), sql.c_str());
    if (select) return select;
  }
  return {};
}

// Probes each later column on its own, then reads row by row through ReadableRows, so that one
// unreadable row need not cost the others.
DrawHistory::Readable DrawHistory::ReadEvery(sqlite3* db) {
  Readable readable;
  // A draw carried into a fresh file keeps its presses and its physics, so that it can still be
  // watched again.
  const bool hasPresses =
      static_cast<bool>(SqliteStatement(db, "SELECT presses FROM draws LIMIT 0"));
  const bool hasChecksum =
      static_cast<bool>(SqliteStatement(db, "SELECT checksum FROM draws LIMIT 0"));
  const bool hasPhysics =
      static_cast<bool>(SqliteStatement(db, "SELECT physics FROM draws LIMIT 0"));
  const std::string columns = std::string(kColumns) + (hasPresses ? ", presses" : ", NULL") +
                              (hasChecksum ? ", checksum" : ", NULL") +
                              (hasPhysics ? ", physics" : "");
  const auto count = ReadableRows::Each(
      db, "draws", columns, [&](sqlite3_stmt* row) { readable.draws.push_back(FromRow(row)); });
  readable.table = count.table;
  readable.lost = count.endKnown ? count.unreadable : -1;
  // Draws are never taken out of the table, so every id below its counter was a draw.
  SqliteStatement counter(db, "SELECT seq FROM sqlite_sequence WHERE name = 'draws'");
  // The counter holds the highest id given out: at 120 with 117 rows read, 3 are lost. The larger
  // figure wins, so a -1 gives way to a known count, even 0.
  if (counter && sqlite3_step(counter.get()) == SQLITE_ROW)
    readable.lost = std::max(
        readable.lost, static_cast<long>(sqlite3_column_int64(counter.get(), 0)) - count.read);
  return readable;
}

DrawHistory::Readable DrawHistory::ReadFile(const std::filesystem::path& dataDir,
                                            std::string& problem) {
  Readable readable;
  const auto file = dataDir / SqliteStorage::kFileName;
  std::error_code ec;
  // Looks at the link itself, so that a link to nowhere is reported instead of passing for a store
  // not yet made, which is no problem and gives no draws.
  const auto status = std::filesystem::symlink_status(file, ec);
  if (!std::filesystem::exists(status)) return readable;
  if (std::filesystem::is_symlink(status)) {
    problem = file.string() + " is a symbolic link, which the game does not follow";
    readable.table = false;
    return readable;
  }
  std::string why;
  int rc = SQLITE_OK;
  auto db = SqliteStorage::OpenToRead(file, why, [&](sqlite3* reading) {
    // The first read says whether this way of opening can read the file at all.
    SqliteStatement first(reading, "PRAGMA user_version");
    rc = first ? sqlite3_step(first.get()) : first.Code();
    // The low byte is the primary code: SQLITE_CORRUPT_INDEX, 779, becomes 11, SQLITE_CORRUPT.
    // Damage still lets ReadEvery try, while other failures, such as a busy file, do not.
    if (rc == SQLITE_ROW || (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
      readable = ReadEvery(reading);
    return rc;
  });
  // Goes from the worst case to the mildest. Once any draw was recovered, only the count of lost
  // ones decides whether there is a problem.
  if (!db) {
    problem = "cannot read " + file.string() + ": " + why;
    readable = {};
    readable.table = false;
  } else if (rc != SQLITE_ROW && readable.draws.empty()) {
    problem = file.string() + " cannot be read: " + sqlite3_errstr(rc);
  } else if (!readable.table && readable.draws.empty()) {
    problem = file.string() + " has no draws that can be read";
  } else if (readable.lost != 0) {
    problem = file.string() + " is damaged: " +
              (readable.lost > 0 ? std::to_string(readable.lost) : std::string("some")) +
              " draws could not be read";
  }
  return readable;
}

std::array<long, DrawHistory::kNumbers + 1> DrawHistory::Counts() const {
  std::array<long, kNumbers + 1> counts{};
  // A damaged draw's numbers are not the draw's: they count for nothing.
  SqliteStatement select = SelectWithPresses("");
  if (!select) return counts;
  while (sqlite3_step(select.get()) == SQLITE_ROW) {
    const auto draw = FromRow(select.get());
    if (draw.damaged) continue;
    // The numbers come from text in the file, so the range check keeps a stray one from indexing
    // past the array; index 0 stays 0.
    for (int n : draw.numbers)
      if (n >= 1 && n <= kNumbers) ++counts[static_cast<std::size_t>(n)];
  }
  return counts;
}

// Counts damaged draws too, unlike Counts, and gives 0 when the table cannot be read.
long DrawHistory::Size() const {
  SqliteStatement count(db_.get(), "SELECT COUNT(*) FROM draws");
  if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return 0;
  return static_cast<long>(sqlite3_column_int64(count.get(), 0));
}

std::string DrawHistory::Joined(const std::vector<int>& numbers) {
  std::string text;
  // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict inside
  // `const char* + std::string`.
  for (int n : numbers) {
    if (!text.empty()) text += ' ';
    text += std::to_string(n);
  }
  return text;
}

// Stops at the first word that is not an int: "16 9 x 2" gives 16 and 9.
std::vector<int> DrawHistory::Split(const std::string& text) {
  std::vector<int> numbers;
  std::istringstream in(text);
  for (int n; in >> n;) numbers.push_back(n);
  return numbers;
}

// A control's name must hold no white space, because SplitPresses parts the presses there.
std::string DrawHistory::JoinedPresses(const std::vector<DrawPress>& presses) {
  std::string text;
  for (const auto& press : presses) {
    if (!text.empty()) text += ' ';
    text += std::to_string(press.step);
    text += ':';
    text += press.control;
  }
  return text;
}

// Skips a malformed word and goes on, unlike Split: "12:Play x:Auto 388:Auto" gives the presses at
// 12 and 388.
std::vector<DrawPress> DrawHistory::SplitPresses(const std::string& text) {
  std::vector<DrawPress> presses;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    const auto colon = word.find(':');
    if (colon == std::string::npos || colon == 0) continue;
    DrawPress press;
    // The number must reach right up to the colon, so "12a:Play" is dropped instead of read as
    // step 12.
    const auto [end, error] = std::from_chars(word.data(), word.data() + colon, press.step);
    if (error != std::errc() || end != word.data() + colon) continue;  // not a step: not ours
    press.control = word.substr(colon + 1);
    presses.push_back(std::move(press));
  }
  return presses;
}

}  // namespace bombo
