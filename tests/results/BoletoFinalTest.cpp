/*
 * Stores a set of marked and drawn numbers in the preferences, runs the ticket's final reading
 * over them, and checks what comes out as panel text, stored counts, log lines and played sounds.
 * The numbers must be stored before LeerApuesta is called. That call shows the panel at once, but
 * the lines follow over time, so a test has to run the game on before it reads results. A table of
 * draws covers the classification, and separate tests cover the pace, the silent mode, the range
 * of numbers and the restart.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TicketGame.h"

namespace bombo {
namespace {

using test::TicketGame;

// A finished draw as the running match holds it.
void StoreDraw(TicketGame& g, const std::vector<int>& marked, const std::vector<int>& drawn) {
  // Each number gets its own key holding 1, and a number not listed is left unwritten; the count
  // of marks is a separate key that has to agree with them.
  for (int n : marked) g.prefs->SetInt("preApuesta" + std::to_string(n), 1);
  for (int n : drawn) g.prefs->SetInt("PreGuardar" + std::to_string(n), 1);
  g.prefs->SetInt("ApuestaNumeros", static_cast<int>(marked.size()));
}

std::string Line(TicketGame& g, const char* name) {
  return g.Text(std::string("Canvas/BoletoFinal/Tablero/") + name + "/Text").Text();
}

// Compares whole log lines, so a line that merely contains the word is not counted.
int Count(TicketGame& g, const std::string& line) {
  const auto lines = g.log.Captured();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

struct Statistics {
  const char* name;
  std::vector<int> marked;
  std::vector<int> drawn;
  // The table fills these by position, so their order matters. Each match is either odd or even,
  // so odd + even equals matches in every row; a number may also count as prime, multiple of three
  // and Fibonacci at once, as 3 does.
  int primes, multiples, fibonacci, odd, even, total, matches;
  friend void PrintTo(const Statistics& s, std::ostream* out) { *out << s.name; }
};

class BoletoFinalStatistics : public ::testing::TestWithParam<Statistics> {};

TEST_P(BoletoFinalStatistics, ClassifiesTheMatchesAndStoresTheScore) {
  const Statistics& s = GetParam();
  TicketGame g;
  StoreDraw(g, s.marked, s.drawn);
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  // Long enough for all six lines: six waits of 0.3 s make 1.8 s, and each may end up to a frame
  // late.
  g.driver.RunFor(2.5);
  EXPECT_EQ(Line(g, "TexPrimos"), "Primos   = " + std::to_string(s.primes));
  EXPECT_EQ(Line(g, "TexMulti3"), "Multiplo 3 = " + std::to_string(s.multiples));
  EXPECT_EQ(Line(g, "TexFibona"), "Fibonacci  = " + std::to_string(s.fibonacci));
  EXPECT_EQ(Line(g, "TexImpar"), "Impares   = " + std::to_string(s.odd));
  EXPECT_EQ(Line(g, "TexPar"), "Pares      = " + std::to_string(s.even));
  EXPECT_EQ(Line(g, "TexTotal"), "TOTAL= " + std::to_string(s.total));
  // The stored counts keep the result after the counters in the object have gone back to 0.
  EXPECT_EQ(g.prefs->GetInt("PrePrimoCount"), s.primes);
  EXPECT_EQ(g.prefs->GetInt("PreMultiCount"), s.multiples);
  EXPECT_EQ(g.prefs->GetInt("PreFionaCount"), s.fibonacci);
  EXPECT_EQ(g.prefs->GetInt("PreImparCount"), s.odd);
  EXPECT_EQ(g.prefs->GetInt("PreParCount"), s.even);
  EXPECT_EQ(g.prefs->GetInt("PreTotal"), s.total);
  EXPECT_EQ(g.prefs->GetInt("NumerosApostados"), static_cast<int>(s.marked.size()));
  // Unlike the counters below, the match count outlives the reveal.
  EXPECT_EQ(g.boletoFinal().aciertos, s.matches);
  // One "rojo" for each number from 1 to 26 that is not a match: with fifteen matches, 11 lines.
  EXPECT_EQ(Count(g, "rojo"), 26 - s.matches);
  // The per-match counters are back to 0 for the next draw.
  EXPECT_EQ(g.boletoFinal().primo + g.boletoFinal().multiplo + g.boletoFinal().par +
                g.boletoFinal().imPar + g.boletoFinal().acierFibo + g.boletoFinal().sumaAciertos,
            0);
  EXPECT_TRUE(g.log.Contains(std::to_string(s.matches)));  // handed to the points
}

std::vector<int> Numbers(int from, int to) {
  std::vector<int> numbers;
  for (int n = from; n <= to; ++n) numbers.push_back(n);
  return numbers;
}

// TOTAL is the sum of the matched numbers plus the odd and even counts, the multiples of three
// and the primes (2 3 5 7 11 13 17 19 23); the Fibonacci count is shown but not added.
INSTANTIATE_TEST_SUITE_P(
    Examples, BoletoFinalStatistics,
    ::testing::Values(
        Statistics{"noMatch", Numbers(1, 10), Numbers(11, 25), 0, 0, 0, 0, 0, 0, 0},
        Statistics{"allFifteen", Numbers(1, 15), Numbers(1, 15), 6, 5, 6, 8, 7, 146, 15},
        Statistics{"oneAndTwentyOne",
                   {1, 21, 4},
                   {1, 21, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                   0,
                   1,
                   2,
                   2,
                   0,
                   25,
                   2},
        Statistics{"threeEightTwentyOne", {3, 8, 21, 25}, Numbers(1, 15), 1, 1, 2, 1, 1, 15, 2},
        Statistics{"threeEightTwentyOneDrawn",
                   {3, 8, 21},
                   {3, 8, 21, 1, 2, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14},
                   1,
                   2,
                   3,
                   2,
                   1,
                   38,
                   3},
        Statistics{"everyPrime",
                   Numbers(1, 25),
                   {2, 3, 5, 7, 11, 13, 17, 19, 23, 1, 4, 9, 15, 21, 25},
                   9,
                   4,
                   6,
                   13,
                   2,
                   203,
                   15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoletoFinalReveal, ShowsALineEveryThreeTenthsWithATick) {
  TicketGame g;
  StoreDraw(g, Numbers(1, 15), Numbers(5, 19));
  SceneObject& panel = g.Object("Canvas/BoletoFinal/Tablero");
  ASSERT_FALSE(panel.ActiveSelf());
  const double start = g.game.Clock().Now();
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  EXPECT_TRUE(panel.ActiveSelf());
  // The panel opens empty; even the first line waits its 0.3 s.
  EXPECT_EQ(Line(g, "TexPrimos"), "");
  // Each wait ends with the first frame after its 0.3 s.
  const double frame = HeadlessDriver::kFrameSeconds * g.game.Clock().Scale();
  // Measured from line to line, so a frame's lateness in one wait does not add up in the next; the
  // 1e-9 only absorbs rounding.
  double previous = start;
  for (const char* name :
       {"TexPrimos", "TexMulti3", "TexFibona", "TexImpar", "TexPar", "TexTotal"}) {
    g.Until([&] { return !Line(g, name).empty(); }, 1.0, name);
    const double now = g.game.Clock().Now();
    EXPECT_GE(now - previous, 0.3 - 1e-9) << name;
    EXPECT_LE(now - previous, 0.3 + frame + 1e-9) << name;
    previous = now;
  }
  EXPECT_EQ(g.PlayedCount("sfx/tick"), 6);
  EXPECT_TRUE(g.log.Contains("Apostado : 1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/"));
  EXPECT_TRUE(g.log.Contains("Sorteado : 5/6/7/8/9/10/11/12/13/14/15/16/17/18/19/"));
  EXPECT_TRUE(g.log.Contains("Verde 5/6/7/8/9/10/11/12/13/14/15/"));
  EXPECT_TRUE(g.log.Contains("Fibonacci 13 / 13"));
  // The matches are 5 to 15, so 13 is only the third Fibonacci number matched (5, 8, 13) but the
  // sixth of 1 2 3 5 8 13: the key's 6 is its place in that series, not a running count.
  EXPECT_EQ(g.prefs->GetInt("PreFibona6"), 13);
}

TEST(BoletoFinalReveal, WithEffectsOffTheLinesComeInSilence) {
  // A stored 1 means effects off, and it is in the store before the game starts.
  TicketGame g(test::WithStored([](Prefs& prefs) { prefs.SetInt("BtnFx", 1); }));
  StoreDraw(g, Numbers(1, 15), Numbers(1, 15));
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  g.driver.RunFor(2.5);
  EXPECT_EQ(Line(g, "TexTotal"), "TOTAL= 146");
  EXPECT_EQ(g.PlayedCount("sfx/tick"), 0);
}

TEST(BoletoFinalReveal, ANumberPastTheLastBallIsReadButNeverAMatch) {
  TicketGame g;
  StoreDraw(g, Numbers(1, 15), Numbers(11, 25));
  g.prefs->SetInt("PreGuardar26", 1);
  g.prefs->SetInt("preApuesta26", 1);
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  g.driver.RunFor(2.5);
  EXPECT_TRUE(g.log.Contains("Sorteado : 11/12/13/14/15/16/17/18/19/20/21/22/23/24/25/26/"));
  // Only 11 to 15 are both marked and drawn; 26 is as well, and would make this 6 if it counted.
  EXPECT_EQ(g.boletoFinal().aciertos, 5);
}

TEST(BoletoFinalReveal, TheCountOfMarksIsWrittenAtTheEndOfEveryDraw) {
  // The 18 stands for an earlier draw's count, so reading 16 below proves that this draw overwrote
  // it.
  TicketGame g(test::WithStored([](Prefs& prefs) { prefs.SetInt("NumerosApostados", 18); }));
  StoreDraw(g, Numbers(1, 16), Numbers(1, 15));
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  g.driver.RunFor(2.5);
  EXPECT_EQ(g.prefs->GetInt("NumerosApostados"), 16);
  EXPECT_TRUE(g.log.Contains("16"));
}

TEST(BoletoFinalReveal, ARestartPutsThePanelAwayAndClearsTheMatchCount) {
  TicketGame g;
  StoreDraw(g, Numbers(1, 15), Numbers(1, 15));
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  g.driver.RunFor(2.5);
  // Called after the reveal has run its course, when the panel is still up and the match count
  // still holds 15.
  g.scene().Invoke([&] { g.boletoFinal().Reiniciar(); });
  EXPECT_FALSE(g.Object("Canvas/BoletoFinal/Tablero").ActiveSelf());
  EXPECT_EQ(g.boletoFinal().aciertos, 0);
  EXPECT_TRUE(g.boletoFinal().strApu.empty());
  EXPECT_TRUE(g.log.Contains("ReiniciaApuesta"));
}

}  // namespace
}  // namespace bombo
