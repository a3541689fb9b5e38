/*
 * Plays whole tickets through the scene and checks that what the game keeps for each drawn ball
 * agrees with the marked numbers: the cell images, the stored keys, the match counter and the
 * sounds. A shared helper marks a paid ticket, draws it and works out the expected matches itself,
 * so the game's own count is tested against an independent one. The later tests cover the free
 * mode and a random fill that overlaps the draw.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TicketGame.h"

namespace bombo {
namespace {

using test::TicketGame;
using test::WithStored;

struct Drawn {
  std::vector<int> draw;
  std::vector<int> marked;
  std::vector<int> matches;  // in the order drawn
};

// A paid ticket of 1 to 15 drawn to its fifteenth ball.
Drawn PlayTicket(TicketGame& g) {
  Drawn result;
  g.ToTicket();
  for (int n = 1; n <= 15; ++n) g.Tap(n);
  // Read before the draw, so the expected matches rest on the ticket as it was played. With 15 of
  // 25 numbers marked and 15 different balls drawn, at least 15 + 15 - 25 = 5 must match.
  result.marked = g.MarkedKeys();
  result.draw = g.DrawAll();
  for (int n : result.draw)
    if (std::count(result.marked.begin(), result.marked.end(), n)) result.matches.push_back(n);
  return result;
}

TEST(DrawnBalls, EachBallIsMarkedOnTheTicketAndEachMatchPunchedAndCounted) {
  TicketGame g(test::WithBalance(1000.0f, 11));
  const Drawn d = PlayTicket(g);
  ASSERT_EQ(d.draw.size(), 15u);
  // Goes over all 25 cells, not just the drawn ones, so a cell marked or punched without its ball
  // fails too.
  for (int n = 1; n <= 25; ++n) {
    SCOPED_TRACE(n);
    const bool drawn = std::count(d.draw.begin(), d.draw.end(), n) > 0;
    const bool match = std::count(d.matches.begin(), d.matches.end(), n) > 0;
    const std::string cell = "Canvas/Boleto/" + std::to_string(n);
    EXPECT_EQ(g.Object(cell + "/Img").ActiveSelf(), drawn);
    EXPECT_EQ(g.Object(cell + "/agujero").ActiveSelf(), match);
    EXPECT_EQ(g.prefs->GetInt("PreGuardar" + std::to_string(n)), drawn ? 1 : 0);
    EXPECT_EQ(g.prefs->GetInt("preAciertos" + std::to_string(n)), match ? 1 : 0);
  }
  // The matches in the order they came, before the statistics rewrite the Fibonacci places.
  for (std::size_t k = 0; k < d.matches.size(); ++k)
    EXPECT_EQ(g.prefs->GetInt("PreFibona" + std::to_string(k)), d.matches[k]) << k;
  EXPECT_EQ(g.boleto().counAcier, static_cast<int>(d.matches.size()));
  EXPECT_EQ(g.Text("Canvas/Boleto/TexAcierto/Text").Text(), std::to_string(d.matches.size()));
  EXPECT_EQ(g.PlayedCount("sfx/boleto_gana"), static_cast<int>(d.matches.size()));
  // Each ball makes exactly one of the two sounds: 9 matches give 9 of the first and 6 of this
  // one.
  EXPECT_EQ(g.PlayedCount("sfx/boleto_rompe"), 15 - static_cast<int>(d.matches.size()));
}

TEST(DrawnBalls, WithEffectsOffTheBallsAreMarkedInSilence) {
  // A stored 1 in BtnFx means effects off.
  TicketGame g(WithStored([](Prefs& prefs) { prefs.SetInt("BtnFx", 1); }));
  const Drawn d = PlayTicket(g);
  EXPECT_EQ(g.PlayedCount("sfx/boleto_gana"), 0);
  EXPECT_EQ(g.PlayedCount("sfx/boleto_rompe"), 0);
  EXPECT_EQ(g.boleto().counAcier, static_cast<int>(d.matches.size()));
  for (int n : d.draw)
    EXPECT_TRUE(g.Object("Canvas/Boleto/" + std::to_string(n) + "/Img").ActiveSelf());
}

TEST(DrawnBalls, AFreeTicketCountsItsMatchesToo) {
  TicketGame g;
  g.ToTicket();
  g.Toggle();
  for (int n = 1; n <= 10; ++n) g.Tap(n);
  const auto draw = g.DrawAll();
  const auto matches = std::count_if(draw.begin(), draw.end(), [](int n) { return n <= 10; });
  EXPECT_EQ(g.boleto().counAcier, matches);
}

// A random fill still running when the first ball arrived could mark a number after it was
// drawn: a match the ticket never counted.
TEST(DrawnBalls, ARandomFillStillRunningFinishesBeforeTheFirstBallIsCompared) {
  TicketGame g;
  g.ToTicket();
  g.Toggle();
  g.Random(20);
  ASSERT_TRUE(g.Press("BtnAuto"));  // the free mode draws at once, mid-fill
  int beforeFirstBall = 0;
  g.Until(
      [&] {
        if (g.Racked() > 0) return true;
        // Keeps the count from the last check before a ball was racked; the assertion below needs
        // it under 20 to prove the fill and the draw overlapped.
        beforeFirstBall = g.boleto().counApuesta;
        return false;
      },
      60.0, "the first ball");
  ASSERT_LT(beforeFirstBall, 20) << "the fill ended before the first ball: nothing to show";
  EXPECT_EQ(g.boleto().counApuesta, 20);
  const auto draw = g.DrawAll(false);
  EXPECT_EQ(g.boleto().counApuesta, 20);
  // Read after the draw on purpose: a number marked too late would be listed here while its
  // preAciertos key stayed 0, and the loop would fail.
  const auto marked = g.MarkedKeys();
  ASSERT_EQ(marked.size(), 20u);
  int matches = 0;
  for (int n : draw) {
    const bool match = std::count(marked.begin(), marked.end(), n) > 0;
    matches += match;
    EXPECT_EQ(g.prefs->GetInt("preAciertos" + std::to_string(n)), match ? 1 : 0) << n;
  }
  EXPECT_EQ(g.boleto().counAcier, matches);
}

}  // namespace
}  // namespace bombo
