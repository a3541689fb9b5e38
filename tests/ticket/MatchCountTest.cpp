#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TicketGame.h"
#include "core/DrawHistory.h"

// Which numbers a ticket holds, and from them the matches of a real draw: counted on the ticket,
// shown on its cells and as the rack's gold lights, counted by the final ticket, paid by the
// prize table, kept in the history and in the saved ticket. Cells 1 and 25 are the ticket's ends,
// 20 the last that a full ticket reaches by hand from 1.

namespace bombo {
namespace {

using test::Has;
using test::PriceFor;
using test::PrizeFor;
using test::TicketGame;

std::vector<int> Range(int from, int to) {
  std::vector<int> numbers;
  for (int n = from; n <= to; ++n) numbers.push_back(n);
  return numbers;
}

struct TicketCase {
  const char* name;
  float balance;
  bool free;
  std::vector<int> taps;   // the cells tapped by hand, in order
  int random;              // or the random ticket of this many numbers
  std::vector<int> kept;   // the numbers the tapped ticket holds (empty for a random one)
  std::vector<int> edges;  // drawn numbers the case is about
  // The game's seed: one whose draw, played as the case plays it, draws the edges.
  std::uint64_t seed = 14;
};

// Each case's draw takes the numbers it is about: both ends of the ticket, 20 and 21.

// With the first run's 1000 points a ticket of 18 costs 2040: taps past 17 are refused, and a
// drawn 18, 19 or 20 is no match of that ticket.
const TicketCase kCases[] = {
    {"OneToTwentyPaidWithTheFirstBalanceKeepsSeventeen",
     1000.0f,
     false,
     Range(1, 20),
     0,
     Range(1, 17),
     {1, 18, 20}},
    {"OneToTwentyPaidWithEnoughPoints", 100000.0f, false, Range(1, 20), 0, Range(1, 20), {1, 20}},
    {"TwentyOneTapsKeepTwenty", 100000.0f, false, Range(1, 21), 0, Range(1, 20), {20, 21}},
    {"FifteenFromElevenToTheLastCell",
     1000.0f,
     false,
     Range(11, 25),
     0,
     Range(11, 25),
     {20, 21, 25}},
    {"FiveTwentyTwentyOneAndTwentyFiveFree",
     1000.0f,
     true,
     {5, 20, 21, 25},
     0,
     {5, 20, 21, 25},
     {5, 20, 21, 25},
     5},
    {"OneToTwentyFree", 1000.0f, true, Range(1, 20), 0, Range(1, 20), {1, 20}},
    {"RandomTwenty", 100000.0f, false, {}, 20, {}, {}},
    {"RandomFifteen", 1000.0f, false, {}, 15, {}, {}},
};

void PrintTo(const TicketCase& c, std::ostream* os) {
  *os << c.name;
}

class MatchCount : public ::testing::TestWithParam<TicketCase> {};

TEST_P(MatchCount, EveryPartOfTheGameCountsTheDrawnMarkedNumbersAndOnlyThose) {
  const TicketCase& c = GetParam();
  // The history outlives the game that keeps its draws.
  test::TempDir dir;
  std::unique_ptr<DrawHistory> history;
  test::TicketSetup setup = test::WithBalance(c.balance, c.seed);
  setup.dataDir = dir.path();
  TicketGame g(setup);
  history = DrawHistory::Open(dir.path(), g.log);
  ASSERT_TRUE(history);
  g.game.KeepHistory(history.get());
  g.ToTicket();
  if (c.free) {
    ASSERT_TRUE(g.Toggle());
  }
  std::vector<int> kept = c.kept;
  if (c.random) {
    ASSERT_TRUE(g.Random(c.random));
    g.Until([&] { return static_cast<int>(g.MarkedKeys().size()) == c.random; }, 60.0,
            "the random fill");
    kept = g.MarkedKeys();
  } else {
    g.TapAll(c.taps);
  }
  ASSERT_EQ(g.MarkedKeys(), kept);
  ASSERT_TRUE(g.PressTicket("BtnJugar"));
  g.Until([&] { return !g.boleto().mover; }, 5.0, "the ticket parked");
  const std::vector<int> draw = g.DrawAll();
  std::vector<int> matches;
  for (int n : draw)
    if (Has(kept, n)) matches.push_back(n);
  const int count = static_cast<int>(matches.size());
  for (int n : c.edges) ASSERT_TRUE(Has(draw, n)) << n << " is not drawn: the case shows nothing";
  g.driver.RunFor(3.0);

  // The ticket: its count, its stored matches and its cells.
  EXPECT_EQ(g.boleto().counAcier, count);
  EXPECT_EQ(g.boleto().texAcierto->Text(), std::to_string(count));
  for (int n = 1; n <= 25; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(g.prefs->GetInt("preAciertos" + std::to_string(n)), Has(matches, n) ? 1 : 0);
    EXPECT_EQ(g.Object("Canvas/Boleto/" + std::to_string(n) + "/agujero").ActiveSelf(),
              Has(matches, n));
  }
  // The rack: a gold light on each matched ball and on no other.
  ASSERT_EQ(g.Racked(), 15);
  for (SceneObject* ball : g.scene().FindAllWithTag("bolaOff"))
    EXPECT_EQ(ball->Find("Brillo") != nullptr, Has(matches, std::stoi(ball->Name())))
        << "ball " << ball->Name();
  if (c.free) return;  // a free match has no result, no prize and no save

  g.Until([&] { return g.Button("Boleto/BtnGuardar").Interactable(); }, 15.0, "the save control");
  EXPECT_EQ(g.boletoFinal().aciertos, count);
  EXPECT_EQ(g.puntos().acierto, count);
  {
    const auto last = history->Last(1);
    ASSERT_EQ(last.size(), 1u);
    std::vector<int> sorted = matches;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> stored = last[0].matches;
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(last[0].marks, kept);
    EXPECT_EQ(stored, sorted);
    EXPECT_EQ(last[0].prize, PrizeFor(count));
    EXPECT_FLOAT_EQ(static_cast<float>(last[0].price), PriceFor(static_cast<int>(kept.size())));
  }
  ASSERT_TRUE(g.PressTicket("BtnGuardar"));
  for (int n = 1; n <= 25; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(g.prefs->GetInt("apuesta" + std::to_string(n)), Has(kept, n) ? 1 : 0);
    EXPECT_EQ(g.prefs->GetInt("aciertos" + std::to_string(n)), Has(matches, n) ? 1 : 0);
    EXPECT_EQ(g.prefs->GetInt("Guardar" + std::to_string(n)), Has(draw, n) ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Tickets, MatchCount, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bombo
