#include <gtest/gtest.h>

#include <string>

#include "HistoryGame.h"
#include "JuegoGame.h"
#include "SqlRows.h"
#include "TempDir.h"
#include "core/DrawHistory.h"
#include "play/AutoMatch.h"
#include "play/PlayerMatch.h"

namespace bombo {
namespace {

using test::HistoryGame;

// A finished draw is kept once, with its numbers in the order drawn and its seed; a match
// restarted before its fifteenth ball is not kept, one restarted after it (before its result) is,
// as the restart settles it; the next finished one is kept under its own seed.
TEST(History, EachFinishedDrawIsKeptOnceAndOneCutBeforeItsFifteenthBallNever) {
  test::HistorySetup start;
  start.seed = 21;
  HistoryGame h(start);
  ASSERT_NE(h.history, nullptr);
  const auto first = AutoMatch(h.g->game, h.g->driver).Play();
  ASSERT_TRUE(first.finished);
  h.g->driver.RunFor(20.0);  // the prize presentation and whatever follows it
  ASSERT_EQ(h.history->Size(), 1);
  const auto kept = h.history->Last(1).front();
  EXPECT_EQ(kept.numbers, first.draw);
  EXPECT_EQ(kept.seed, 21u);
  EXPECT_EQ(kept.marks, first.ticket);
  EXPECT_EQ(kept.price, 0.0);  // the automatic player plays for free
  EXPECT_EQ(kept.prize, 0);

  // The next match restarted after its fifth ball: not kept. The one after it restarted once its
  // fifteenth ball is out, before its result: the restart settles it, and it is kept once.
  ASSERT_TRUE(h.g->PressRestart());
  long keptSoFar = 1;
  for (const bool atTheEnd : {false, true}) {
    SCOPED_TRACE(atTheEnd ? "restart after the fifteenth ball" : "restart after the fifth ball");
    AutoMatch cut(h.g->game);
    ASSERT_TRUE(h.g->driver.RunUntil(
        [&] {
          if (!atTheEnd) return cut.Outcome().draw.size() >= 5;
          return h.g->saca().CuentaBolas == 15 && !h.g->rotor().palasOnOff;
        },
        300.0));
    const auto drawn = cut.Outcome().draw;
    ASSERT_TRUE(h.g->PressRestart());
    h.g->driver.RunFor(30.0);
    if (atTheEnd) ++keptSoFar;
    EXPECT_EQ(h.history->Size(), keptSoFar);
    if (atTheEnd) {
      EXPECT_EQ(h.history->Last(1).front().numbers, drawn);
    }
  }

  // And the one after it, played to its end: kept, with a seed of its own.
  const auto third = AutoMatch(h.g->game, h.g->driver).Play();
  ASSERT_TRUE(third.finished);
  h.g->driver.RunFor(20.0);
  ASSERT_EQ(h.history->Size(), keptSoFar + 1);
  const auto last = h.history->Last(1).front();
  EXPECT_EQ(last.numbers, third.draw);
  EXPECT_EQ(last.seed, third.seed);
  EXPECT_NE(last.seed, 21u);
}

// What a game killed at this moment leaves in its store's file: the balance, and the last draw
// kept (its prize and the balance after it), as any SQLite tool reads them.
struct OnFile {
  double balance = 0.0;
  bool drawKept = false;
  int prize = 0;
  double balanceAfterDraw = 0.0;

  explicit OnFile(const std::filesystem::path& file) {
    const auto puntos = test::SqlRows(file, "SELECT value FROM prefs WHERE key = 'Puntos'");
    balance = puntos.empty() ? 0.0 : std::stod(puntos);
    const auto row =
        test::SqlRows(file, "SELECT prize, balance FROM draws ORDER BY id DESC LIMIT 1");
    drawKept = !row.empty();
    if (!drawKept) return;
    prize = std::stoi(row);
    balanceAfterDraw = std::stod(row.substr(row.find('|') + 1));
  }
};

// Wherever the game is killed, the store holds a won draw and its prize together: after every
// fixed step (where a kill leaves what the last commit wrote) the balance on file is the balance
// after the last draw kept, or, before the draw is kept, the balance before the match less the
// ticket's price.
TEST(History, AKillAnywhereKeepsTheDrawAndItsPrizeTogether) {
  test::TempDir dir;
  const auto file = dir / "prefs.sqlite3";
  test::TestGame t(23, dir.path());
  t.prefs->SetFloat("PrimerPuntos", 1.0f);
  t.prefs->SetFloat("Puntos", 50000.0f);
  ASSERT_TRUE(t.prefs->Commit());
  auto history = DrawHistory::Open(dir.path(), t.log);
  t.game.KeepHistory(history.get());
  AddScenes(t.game);
  t.game.LoadScene(kJuego);
  constexpr double kPrice = 38760.0;  // twenty marks
  int moments = 0, apart = 0;
  t.game.WatchSteps([&] {
    const OnFile now(file);
    ++moments;
    const bool together = now.drawKept ? now.balance == now.balanceAfterDraw
                                       : now.balance == 50000.0 || now.balance == 50000.0 - kPrice;
    if (!together && apart++ == 0)
      ADD_FAILURE() << "a kill at step " << moments << " leaves a balance of " << now.balance
                    << (now.drawKept
                            ? " beside a draw kept with " + std::to_string(now.balanceAfterDraw)
                            : std::string(" and no draw kept"));
  });
  PlayerMatch::Options options;
  options.ticket.kind = PlayerMatch::Ticket::Kind::Marks;
  for (int n = 1; n <= 20; ++n) options.ticket.marks.push_back(n);
  const auto result = PlayerMatch(t.game, t.driver).Play(options);
  t.game.WatchSteps({});
  ASSERT_TRUE(result.finished);
  ASSERT_GT(result.prize, 0) << "this seed's draw must win, or there is no prize to lose";
  EXPECT_EQ(apart, 0) << "of " << moments << " moments";
  const OnFile end(file);
  ASSERT_TRUE(end.drawKept);
  EXPECT_EQ(end.prize, result.prize);
  EXPECT_EQ(end.balanceAfterDraw, 50000.0 - kPrice + result.prize);
  EXPECT_EQ(end.balance, end.balanceAfterDraw);
}

}  // namespace
}  // namespace bombo
