/*
 * Runs the game's executable as a child process with --history over a temporary folder and
 * compares what it prints with literal text. The test writes three draws through Prefs in its own
 * process, commits them and closes the store, and then starts the child, so the report comes from
 * what reached the disk.
 */
#include "app/HistoryReport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TempDir.h"
#include "core/DrawHistory.h"
#include "core/Log.h"
#include "core/Prefs.h"

namespace bombo {
namespace {

// What `bombo --history --data-dir dir` prints, and its exit status.
std::pair<std::string, int> History(const std::filesystem::path& dir) {
  // popen hands the command to a shell, so the quotes keep a folder name with spaces in one
  // argument.
  const std::string command =
      std::string(BOMBO_EXECUTABLE) + " --history --data-dir '" + dir.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  // Reading to the end before pclose keeps the child from blocking on a full pipe; a failed popen
  // skips the loop.
  for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, n);
  const int status = pipe ? pclose(pipe) : -1;
  // A child ended by a signal, or a pipe that never opened, gives -1, which no exit status can
  // equal.
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

DrawHistory::Draw Drawn(std::uint64_t seed, std::vector<int> numbers, int matches, int prize,
                        double balance) {
  DrawHistory::Draw draw;
  draw.time = 1'798'124'400 + static_cast<std::int64_t>(seed) * 60;  // 15:00 UTC + seed minutes
  draw.seed = seed;
  draw.speed = 2;
  draw.numbers = std::move(numbers);
  draw.marks = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  // Takes the first matches in drawn order among the marked 1 to 15: for seed 22 and five matches,
  // 25 down to 16 are passed over and 15 14 13 12 1 are kept.
  for (int n : draw.numbers)
    if (n <= 15 && static_cast<int>(draw.matches.size()) < matches) draw.matches.push_back(n);
  draw.price = 2.5;
  draw.prize = prize;
  draw.balance = balance;
  return draw;
}

TEST(HistoryReport, PrintsTheDrawsNewestFirstAndHowOftenEachNumberCameOut) {
  test::TempDir dir;
  setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
  EXPECT_EQ(History(dir.path()).first, "No draws kept yet.\n");
  {
    Log log;
    auto prefs = Prefs::Open(dir.path(), log);
    prefs->KeepDraw(Drawn(11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19}, 11, 5, 1002.5));
    prefs->KeepDraw(
        Drawn(22, {25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 1}, 5, 0, 1000.0));
    prefs->KeepDraw(Drawn(33, {16, 9, 2, 1, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}, 14, 0, 997.5));
    ASSERT_TRUE(prefs->Commit());
  }
  const auto [out, status] = History(dir.path());
  EXPECT_EQ(status, 0);
  const std::string expected =
      "The last 3 of 3 draws, newest first (UTC):\n"
      "time                   draw speed turns  numbers                                      "
      "matches   price   prize    balance\n"
      "2026-12-24 15:33         33     2     0  16 9 2 1 3 4 5 6 7 8 10 11 12 13 14          "
      "     14     2.5       0      997.5\n"
      "2026-12-24 15:22         22     2     0  25 24 23 22 21 20 19 18 17 16 15 14 13 12 1  "
      "      5     2.5       0     1000.0\n"
      "2026-12-24 15:11         11     2     0  1 2 3 4 5 6 7 8 9 10 11 16 17 18 19          "
      "     11     2.5       5     1002.5\n";
  EXPECT_EQ(out.substr(0, expected.size()), expected);
  // Number 1 came out in all three draws, 25 in one, 16 in all three.
  EXPECT_NE(out.find("How often each number came out over the 3 draws:\nnumber  drawn\n"),
            std::string::npos);
  // The newlines and padding tie the search to a whole row, so 1 is not found inside 11 or 21.
  EXPECT_NE(out.find("\n     1      3\n"), std::string::npos);
  EXPECT_NE(out.find("\n    16      3\n"), std::string::npos);
  EXPECT_NE(out.find("\n    25      1\n"), std::string::npos);
}

}  // namespace
}  // namespace bombo
