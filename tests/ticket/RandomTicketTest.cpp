#include <gtest/gtest.h>

#include "TicketGame.h"

namespace bombo {
namespace {

using test::PriceFor;
using test::TicketGame;
using test::WithBalance;

bool OfferShown(TicketGame& g) {
  return g.Object("Canvas/Boleto/BtnPremioPadre/BtnPublicidad").ActiveSelf();
}

// Runs until the fill is over, failing if the ticket ever holds more marks than it is meant to.
void RunFill(TicketGame& g, double seconds = 30.0) {
  g.Until(
      [&] {
        EXPECT_LE(g.boleto().counApuesta, g.boleto().apuestaAle);
        EXPECT_LE(g.boleto().counApuesta, 20);
        return g.boleto().counApuesta == g.boleto().apuestaAle;
      },
      seconds, "the random fill");
}

class RandomTicket : public ::testing::TestWithParam<int> {};

// A random ticket of n numbers used to cost nothing, so that a 20-number ticket was free. It is
// priced and charged like the same ticket marked by hand.
TEST_P(RandomTicket, FillsInTheCountAskedForAndChargesItsPrice) {
  const int n = GetParam();
  const float balance = 50000.0f;
  TicketGame g(WithBalance(balance, 100 + static_cast<std::uint64_t>(n)));
  g.ToTicket();
  const double start = g.game.Clock().Now();
  ASSERT_TRUE(g.Random(n));
  EXPECT_TRUE(g.log.Contains(std::to_string(n)));
  EXPECT_EQ(g.Text("Canvas/Boleto/TexApuesta/Text").Text(), std::to_string(n));
  EXPECT_EQ(g.puntos().apuesta, PriceFor(n));
  EXPECT_EQ(g.puntos().puntos, balance - PriceFor(n));
  RunFill(g);
  EXPECT_EQ(g.boleto().counApuesta, n);
  EXPECT_EQ(g.MarkedKeys().size(), static_cast<std::size_t>(n));
  EXPECT_EQ(g.prefs->GetInt("ApuestaNumeros"), n);
  // Every cell the fill considers costs a tenth of a second.
  EXPECT_GE(g.game.Clock().Now() - start, 0.1 * n - 1e-6);
  // The fill is over for good.
  g.driver.RunFor(3.0);
  EXPECT_EQ(g.MarkedKeys().size(), static_cast<std::size_t>(n));
  EXPECT_EQ(g.Stored(), balance);  // paid for good only when the draw begins
}

INSTANTIATE_TEST_SUITE_P(Counts, RandomTicket, ::testing::Range(15, 21));

TEST(RandomTickets, ARandomTicketCostsWhatTheSameTicketMarkedByHandCosts) {
  TicketGame byHand, random;
  byHand.ToTicket();
  random.ToTicket();
  for (int n = 1; n <= 17; ++n) byHand.Tap(n);
  random.Random(17);
  RunFill(random);
  EXPECT_EQ(random.puntos().puntos, byHand.puntos().puntos);
  EXPECT_EQ(random.puntos().apuesta, byHand.puntos().apuesta);
}

TEST(RandomTickets, ATicketTheBalanceCannotPayIsRefusedWithTheAdvertOffer) {
  TicketGame g;
  g.ToTicket();
  for (int n = 1; n <= 16; ++n) g.Tap(n);
  ASSERT_EQ(g.puntos().puntos, 960.0f);
  g.log.ClearCaptured();
  ASSERT_TRUE(g.Random(18));  // 2040 against 1000
  EXPECT_TRUE(g.log.Contains("ConsigueMasPuntos"));
  EXPECT_TRUE(OfferShown(g));
  g.driver.RunFor(3.0);
  EXPECT_EQ(g.boleto().counApuesta, 16);  // the ticket as it was
  EXPECT_EQ(g.MarkedKeys().size(), 16u);
  EXPECT_EQ(g.puntos().puntos, 960.0f);
  EXPECT_EQ(g.puntos().apuesta, 40.0f);
}

// Below the thresholds a request leaves nothing but the count it asked for in the log; a balance
// that cannot pay for any ticket has the advert offer there from the start.
TEST(RandomTickets, TooSmallABalanceIgnoresTheRequest) {
  struct Case {
    float balance;
    int n;
  };
  for (const Case& c : {Case{2.4f, 15}, Case{2.55f, 16}}) {
    SCOPED_TRACE(std::to_string(c.n) + " with " + std::to_string(c.balance));
    TicketGame g(WithBalance(c.balance));
    g.ToTicket();
    g.log.ClearCaptured();
    g.Random(c.n);
    g.driver.RunFor(3.0);
    EXPECT_EQ(g.log.Captured(), std::vector<std::string>{std::to_string(c.n)});
    EXPECT_EQ(g.boleto().apuestaAle, 0);
    EXPECT_TRUE(g.MarkedKeys().empty());
    EXPECT_EQ(OfferShown(g), c.balance <= 2.5f);
  }
}

TEST(RandomTickets, FifteenNumbersForTwoPointFiftyFive) {
  TicketGame g(WithBalance(2.55f));
  g.ToTicket();
  g.Random(15);
  RunFill(g);
  EXPECT_EQ(g.boleto().counApuesta, 15);
  EXPECT_NEAR(g.puntos().puntos, 0.05f, 1e-5f);
}

// A second request while a fill ran started a second fill beside the first; together they
// could mark more numbers than asked for.
TEST(RandomTickets, ANewRequestDuringAFillReplacesItAndNeverMarksMoreThanAsked) {
  struct Case {
    int first;
    int second;
    double after;  // game seconds between them
  };
  for (const Case& c : {Case{15, 17, 0.35}, Case{20, 15, 0.8}, Case{15, 15, 1.05}}) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    TicketGame g(WithBalance(50000.0f));
    g.ToTicket();
    g.Random(c.first);
    g.driver.RunFor(c.after);
    g.Random(c.second);
    RunFill(g);
    g.driver.RunFor(4.0);
    EXPECT_EQ(g.boleto().counApuesta, c.second);
    EXPECT_EQ(g.MarkedKeys().size(), static_cast<std::size_t>(c.second));
    EXPECT_EQ(g.puntos().apuesta, PriceFor(c.second));
  }
}

TEST(RandomTickets, RequestsPressedOverAndOverNeverGoPastTwenty) {
  TicketGame g(WithBalance(50000.0f));
  g.ToTicket();
  for (int i = 0; i < 40; ++i) {
    g.Random(i % 3 == 1 ? 19 : 20);
    g.driver.RunFrames(4);
    ASSERT_LE(g.MarkedKeys().size(), 20u);
    ASSERT_LE(g.boleto().counApuesta, g.boleto().apuestaAle);
  }
  RunFill(g);
  g.driver.RunFor(3.0);
  EXPECT_EQ(g.MarkedKeys().size(), 20u);
  EXPECT_EQ(g.puntos().apuesta, PriceFor(20));
}

// A tap during the fill moves the target with the count, and is priced as such.
TEST(RandomTickets, ATapDuringTheFillCountsTowardsTheTicket) {
  TicketGame g;
  g.ToTicket();
  g.Random(15);
  g.driver.RunFor(0.25);
  ASSERT_EQ(g.prefs->GetInt("preApuesta25"), 0);
  g.Tap(25);
  EXPECT_EQ(g.boleto().apuestaAle, 16);
  EXPECT_EQ(g.puntos().apuesta, 40.0f);
  RunFill(g);
  EXPECT_EQ(g.boleto().counApuesta, 16);
  EXPECT_EQ(g.MarkedKeys().size(), 16u);
  EXPECT_EQ(g.prefs->GetInt("preApuesta25"), 1);
  EXPECT_EQ(g.puntos().puntos, 960.0f);
}

TEST(RandomTickets, ATapDuringAFillOfTwentyCannotMakeItTwentyOne) {
  TicketGame g(WithBalance(50000.0f));
  g.ToTicket();
  g.Random(20);
  g.driver.RunFor(0.25);
  g.game.Audio().ClearPlayed();
  g.Tap(25);
  EXPECT_EQ(g.PlayedCount("sfx/boleto_error"), 1);
  EXPECT_EQ(g.boleto().apuestaAle, 20);
  RunFill(g);
  g.driver.RunFor(3.0);
  EXPECT_EQ(g.MarkedKeys().size(), 20u);
}

TEST(RandomTickets, TheFillFavoursLowNumbers) {
  // Every free cell is taken with odds of one half in ascending order until the count is
  // reached: over many tickets the first numbers come up far more often than the last.
  int low = 0, high = 0;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    TicketGame g(WithBalance(1000.0f, seed));
    g.ToTicket();
    g.Random(15);
    RunFill(g);
    for (int n : g.MarkedKeys()) {
      if (n <= 5) ++low;
      if (n > 20) ++high;
    }
  }
  EXPECT_GT(low, high);
}

}  // namespace
}  // namespace bombo
