#include <gtest/gtest.h>

#include "TicketGame.h"
#include "ticket/Formato.h"

namespace bombo {
namespace {

using test::TicketGame;
using test::WithBalance;

std::string Shown(TicketGame& g) {
  return g.Text("Canvas/Boleto/BtnPremioPadre/TexPuntos/Text").Text();
}
std::string PriceShown(TicketGame& g) {
  return g.Text("Canvas/Boleto/BtnPremioPadre/TexApuestas/Text").Text();
}
bool OfferShown(TicketGame& g) {
  return g.Shown("Boleto/BtnPremioPadre/BtnPublicidad");
}

// A finished draw of 14 matches, as the running-match keys hold it.
void StoreDrawOfFourteen(TicketGame& g) {
  for (int n = 1; n <= 15; ++n) g.prefs->SetInt("preApuesta" + std::to_string(n), 1);
  for (int n = 1; n <= 14; ++n) g.prefs->SetInt("PreGuardar" + std::to_string(n), 1);
  g.prefs->SetInt("PreGuardar16", 1);
}

// The balance beside the ticket kept its old value after a prize and after a restart (997.5
// while the balance was 2597.5) until the next tap.
TEST(BalanceShown, IsTheBalanceAfterAPrizeAndAfterARestart) {
  TicketGame g(WithBalance(997.5f));
  g.ToTicket();
  StoreDrawOfFourteen(g);
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  g.Until([&] { return g.puntos().puntos == 2597.5f; }, 8.0, "the prize of 1600");
  EXPECT_EQ(Shown(g), "2597.5");
  g.Restart();
  EXPECT_EQ(Shown(g), "2597.5");
  EXPECT_EQ(g.Stored(), 2597.5f);
}

// Clearing a priced ticket left its price charged and shown beside an empty ticket.
TEST(BalanceShown, ClearingAPricedTicketRefundsItsPrice) {
  TicketGame g;
  g.ToTicket();
  for (int n = 1; n <= 16; ++n) g.Tap(n);
  ASSERT_EQ(Shown(g), "960.0");
  ASSERT_EQ(PriceShown(g), "40.0");
  ASSERT_TRUE(g.PressTicket("BtnAlePadre/BtnReset"));
  EXPECT_EQ(g.boleto().counApuesta, 0);
  EXPECT_EQ(g.puntos().puntos, 1000.0f);
  EXPECT_EQ(g.puntos().apuesta, 0.0f);
  EXPECT_EQ(Shown(g), "1000.0");
  EXPECT_EQ(PriceShown(g), "0.0");
  // A new ticket is priced from the whole balance again.
  for (int n = 1; n <= 15; ++n) g.Tap(n);
  EXPECT_EQ(g.puntos().puntos, 997.5f);
  EXPECT_EQ(Shown(g), "997.5");
}

// Below the price of the smallest ticket taps are ignored, so no refused mark ever showed the
// offer; once the bonus had been used the player was stranded. A balance that cannot pay for a
// ticket always has the offer.
TEST(AdvertOffer, IsThereWheneverTheBalanceCannotPayForATicket) {
  TicketGame g(WithBalance(4.0f));
  g.ToTicket();
  EXPECT_FALSE(OfferShown(g));
  g.Random(15);
  g.Until([&] { return g.boleto().counApuesta == 15; }, 30.0, "the random ticket");
  ASSERT_TRUE(g.Press("BtnAuto"));
  ASSERT_EQ(g.Stored(), 1.5f);
  g.Until([&] { return g.Racked() == 15; }, 400.0, "the draw");
  g.Restart();
  g.ToTicket();
  ASSERT_LT(g.puntos().puntos, 2.5f);  // this seed's draw pays nothing
  EXPECT_TRUE(OfferShown(g));
  // The offer earns the bonus, and the bonus pays for a ticket.
  g.prefs->SetInt("Publicidad", 0);
  ASSERT_TRUE(g.PressTicket("BtnPremioPadre/BtnPublicidad"));
  g.AdvertShown();
  ASSERT_TRUE(g.PressTicket("BtnPremioPadre/BtnPublicidad"));
  EXPECT_EQ(g.puntos().puntos, 101.5f);
  EXPECT_EQ(Shown(g), FormatoGeneral(101.5f));
  EXPECT_FALSE(OfferShown(g));
  for (int n = 1; n <= 15; ++n) g.Tap(n);
  EXPECT_EQ(g.boleto().counApuesta, 15);
  EXPECT_EQ(g.puntos().puntos, 99.0f);
}

}  // namespace
}  // namespace bombo
