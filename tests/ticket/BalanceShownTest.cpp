#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  TicketGame g(WithBalance(4.0f, 3));  // a seed whose draw pays this ticket nothing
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

// The prize is counted into the balance shown over two seconds. A bonus of 100 granted while
// it counts (the +100 control stays in reach at the end of a match) was shown for one frame and
// then counted over from the balance without it: 769.9 for a balance of 860, until the count
// ended. Wherever in the count the bonus lands, every balance shown from the next frame on lies
// between the balance with the bonus and that with the prize too, never goes back, and the
// count ends on the whole balance.
struct BonusInTheCount {
  int matches;
  double after;  // game seconds into the count when the bonus is granted
};

class BonusDuringThePrizeCount : public ::testing::TestWithParam<BonusInTheCount> {};

TEST_P(BonusDuringThePrizeCount, IsInEveryBalanceShown) {
  const BonusInTheCount& c = GetParam();
  const float prize = static_cast<float>(test::PrizeFor(c.matches));
  TicketGame g;
  test::StoreDraw(g, c.matches);
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  g.Until([&] { return g.presentation().CurrentState() == "Suma"; }, 6.0, "the count");
  g.driver.RunFor(c.after);
  g.prefs->SetInt("Publicidad", 2);  // the advert asked for has been shown
  ASSERT_TRUE(g.Press("BtnCartelPubli"));
  const float withBonus = 1100.0f;
  const float whole = withBonus + prize;
  const std::vector<std::string> texts = {"Canvas/Boleto/BtnPremioPadre/TexPuntos/Text",
                                          "Canvas/Premios/Destello/Cuenta/Text",
                                          "Canvas/BoletoFinal/Tablero/Resultado/TexPuntosMi/Text"};
  std::vector<float> last(texts.size(), withBonus);
  for (int frame = 0; g.presentation().CurrentState() == "Suma"; ++frame) {
    ASSERT_LT(frame, 1000) << "the count does not end";
    g.driver.Frame();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(texts[i] + " at " + std::to_string(g.game.Clock().Now()));
      const float shown = std::stof(g.Text(texts[i]).Text());
      ASSERT_GE(shown, last[i]) << "the count went back";
      ASSERT_LE(shown, whole);
      last[i] = shown;
    }
  }
  EXPECT_EQ(g.puntos().puntos, whole);
  EXPECT_EQ(Shown(g), FormatoF1(whole));
  EXPECT_EQ(g.Text("Canvas/BoletoFinal/Tablero/Resultado/TexPuntosMi/Text").Text(),
            FormatoGeneral(whole));
  EXPECT_EQ(g.Stored(), whole);
}

INSTANTIATE_TEST_SUITE_P(Moments, BonusDuringThePrizeCount,
                         ::testing::Values(BonusInTheCount{12, 0.0}, BonusInTheCount{12, 1.0},
                                           BonusInTheCount{12, 1.95}, BonusInTheCount{12, 2.02},
                                           BonusInTheCount{14, 0.5}, BonusInTheCount{14, 1.98}),
                         [](const auto& info) {
                           return std::to_string(info.param.matches) + "Matches" +
                                  std::to_string(static_cast<int>(info.param.after * 100)) +
                                  "Hundredths";
                         });

}  // namespace
}  // namespace bombo
