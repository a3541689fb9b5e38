#include <gtest/gtest.h>

#include "TicketGame.h"

namespace bombo {
namespace {

using test::TicketGame;

// The price charged in memory became final only when a play handler ran that nothing bound:
// the ticket is paid for good by the first ball request, once.
TEST(Payment, TheFirstBallRequestStoresTheBalanceWithThePricePaid) {
  TicketGame g;
  g.ToTicket();
  for (int n = 1; n <= 16; ++n) g.Tap(n);
  ASSERT_EQ(g.puntos().puntos, 960.0f);
  g.PressTicket("BtnJugar");
  EXPECT_EQ(g.Stored(), 1000.0f);
  ASSERT_TRUE(g.Press("BtnManual"));
  EXPECT_FALSE(g.boleto().juegoOn);
  EXPECT_EQ(g.Stored(), 960.0f);
  EXPECT_EQ(g.puntos().apuesta, 0.0f);
  EXPECT_EQ(g.Text("Canvas/BoletoFinal/Tablero/Resultado/TexPuntosMi/Text").Text(), "960.0");
  // Later requests pay nothing more, and the locked ticket cannot be changed or cleared.
  g.Until([&] { return g.Button("BtnManual").Interactable(); }, 30.0, "the manual buttons");
  ASSERT_TRUE(g.Press("BtnManual"));
  g.Tap(20);
  EXPECT_FALSE(g.PressTicket("BtnAlePadre/BtnReset"));
  EXPECT_FALSE(g.Toggle());
  EXPECT_FALSE(g.Random(15));
  EXPECT_EQ(g.boleto().counApuesta, 16);
  EXPECT_EQ(g.Stored(), 960.0f);
  EXPECT_EQ(g.puntos().puntos, 960.0f);
}

TEST(Payment, AnAutomaticRequestPaysTheTicketToo) {
  TicketGame g;
  g.ToTicket();
  g.Random(17);
  g.Until([&] { return g.boleto().counApuesta == 17; }, 30.0, "the random ticket");
  ASSERT_TRUE(g.Press("BtnAuto"));
  EXPECT_EQ(g.Stored(), 660.0f);
}

TEST(Payment, ARequestWithTooFewNumbersPaysNothing) {
  TicketGame g;
  g.ToTicket();
  for (int n = 1; n <= 14; ++n) g.Tap(n);
  g.Press("BtnManual");
  EXPECT_TRUE(g.boleto().juegoOn);
  for (int n = 15; n <= 16; ++n) g.Tap(n);
  EXPECT_EQ(g.Stored(), 1000.0f);
  g.Press("BtnManual");
  EXPECT_EQ(g.Stored(), 960.0f);
}

TEST(Payment, ARestartBeforeAnyBallRefundsTheTicket) {
  TicketGame g;
  g.ToTicket();
  for (int n = 1; n <= 17; ++n) g.Tap(n);
  ASSERT_EQ(g.puntos().puntos, 660.0f);
  g.Restart();
  EXPECT_EQ(g.puntos().puntos, 1000.0f);
  EXPECT_EQ(g.puntos().apuesta, 0.0f);
  EXPECT_EQ(g.Stored(), 1000.0f);
  // The next ticket is priced from the whole balance.
  g.ToTicket();
  for (int n = 1; n <= 15; ++n) g.Tap(n);
  EXPECT_EQ(g.puntos().puntos, 997.5f);
}

TEST(Payment, ARestartAfterTheDrawBeganRefundsNothing) {
  TicketGame g;
  g.ToTicket();
  for (int n = 1; n <= 15; ++n) g.Tap(n);
  g.Press("BtnAuto");
  g.driver.RunFor(3.0);
  g.Restart();
  EXPECT_EQ(g.puntos().puntos, 997.5f);
  EXPECT_EQ(g.Stored(), 997.5f);
}

TEST(Payment, AFreeTicketCostsNothing) {
  TicketGame g;
  g.ToTicket();
  g.Toggle();
  for (int n = 1; n <= 20; ++n) g.Tap(n);
  g.Press("BtnAuto");
  EXPECT_EQ(g.Stored(), 1000.0f);
  EXPECT_EQ(g.puntos().puntos, 1000.0f);
}

// A browser's page asks before it lets the player leave while a paid draw runs: from the request
// that pays the ticket until the draw's result, and not again after a restart; a free ticket
// stakes nothing.
TEST(Payment, APaidDrawIsAtStakeFromItsPaymentUntilItsResult) {
  TicketGame g;
  g.ToTicket();
  for (int n = 1; n <= 15; ++n) g.Tap(n);
  EXPECT_FALSE(g.game.DrawAtStake());
  ASSERT_TRUE(g.Press("BtnAuto"));
  EXPECT_TRUE(g.game.DrawAtStake());
  g.DrawAll(false);
  g.Until([&] { return !g.game.DrawAtStake(); }, 60.0, "the draw's result");
  EXPECT_GT(g.puntos().acierto, 0);

  TicketGame restarted;
  restarted.ToTicket();
  for (int n = 1; n <= 15; ++n) restarted.Tap(n);
  ASSERT_TRUE(restarted.Press("BtnManual"));
  EXPECT_TRUE(restarted.game.DrawAtStake());
  restarted.driver.RunFor(2.0);
  restarted.Restart();
  EXPECT_FALSE(restarted.game.DrawAtStake());

  TicketGame free;
  free.ToTicket();
  ASSERT_TRUE(free.Toggle());
  for (int n = 1; n <= 15; ++n) free.Tap(n);
  ASSERT_TRUE(free.Press("BtnAuto"));
  free.driver.RunFor(2.0);
  EXPECT_FALSE(free.game.DrawAtStake());
}

}  // namespace
}  // namespace bombo
