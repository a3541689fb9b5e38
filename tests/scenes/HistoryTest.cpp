#include <gtest/gtest.h>

#include "JuegoGame.h"
#include "TempDir.h"
#include "core/DrawHistory.h"
#include "scenes/AutoMatch.h"

namespace bombo {
namespace {

// The game scene on a real store, keeping its draws in the store's history.
struct HistoryGame {
  test::TempDir dir;
  std::unique_ptr<test::JuegoGame> g;
  std::unique_ptr<DrawHistory> history;

  explicit HistoryGame(std::uint64_t seed) {
    test::JuegoSetup setup;
    setup.seed = seed;
    setup.dataDir = dir.path();
    setup.beforeLoad = [this](test::TestGame& t) {
      history = DrawHistory::Open(dir.path(), t.log);
      t.game.KeepHistory(history.get());
    };
    g = std::make_unique<test::JuegoGame>(setup);
  }
  void Restart() {
    g->prefs->SetInt("Publicidad", 2);
    ASSERT_TRUE(g->Press("BtnReinicio"));
  }
};

// A finished draw is kept once, with its numbers in the order drawn and its seed; a match
// restarted before its result is not kept; the next finished one is, under its own seed.
TEST(History, EachFinishedDrawIsKeptOnceAndARestartedOneNever) {
  HistoryGame h(21);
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

  // The next match restarted after its fifth ball, and the one after it restarted once its
  // fifteenth ball is out, before its result (the final ticket's reveal still runs to its end):
  // neither is kept.
  h.Restart();
  for (const bool atTheEnd : {false, true}) {
    SCOPED_TRACE(atTheEnd ? "restart after the fifteenth ball" : "restart after the fifth ball");
    AutoMatch cut(h.g->game);
    ASSERT_TRUE(h.g->driver.RunUntil(
        [&] {
          if (!atTheEnd) return cut.Outcome().draw.size() >= 5;
          return h.g->saca().CuentaBolas == 15 && !h.g->rotor().palasOnOff;
        },
        300.0));
    h.Restart();
    h.g->driver.RunFor(30.0);
    EXPECT_EQ(h.history->Size(), 1);
  }

  // And the one after it, played to its end: kept, with a seed of its own.
  const auto third = AutoMatch(h.g->game, h.g->driver).Play();
  ASSERT_TRUE(third.finished);
  h.g->driver.RunFor(20.0);
  ASSERT_EQ(h.history->Size(), 2);
  const auto last = h.history->Last(1).front();
  EXPECT_EQ(last.numbers, third.draw);
  EXPECT_EQ(last.seed, third.seed);
  EXPECT_NE(last.seed, 21u);
}

}  // namespace
}  // namespace bombo
