/*
 * Follows a prize from a stored draw to the player's balance, and the advert bonus from the first
 * press to its payment. StoreDraw prepares a ticket with a given number of matches and LeerApuesta
 * starts the reveal, so no ball has to be drawn. From there the tests wait on the log, the result
 * texts and the balance in the order in which the presentation changes them. The bonus tests step
 * through the stored Publicidad value and compare the balance in memory with the stored one.
 */
#include <gtest/gtest.h>

#include "TicketGame.h"

namespace bombo {
namespace {

using test::PrizeFor;
using test::StoreDraw;
using test::TicketGame;

UiElement& ResultText(TicketGame& g, const std::string& name) {
  return g.Text("Canvas/BoletoFinal/Tablero/Resultado/" + name + "/Text");
}

struct PrizeCase {
  int matches;
  // Written with a dot between thousands, as in 1.600, before the presentation replaces it with
  // the plain 1600.
  const char* shown;  // the prize text as the result first shows it
};

class Prize : public ::testing::TestWithParam<PrizeCase> {};

TEST_P(Prize, IsPaidByTheTableAndCreditedOnceByThePresentation) {
  const PrizeCase& c = GetParam();
  const int prize = PrizeFor(c.matches);
  TicketGame g;
  StoreDraw(g, c.matches);
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  // The total is written 1.8 s after the reveal starts, the result 0.3 s later.
  g.Until([&] { return g.log.Contains("Premio") || g.log.Contains("PremioNo"); }, 3.0,
          "the result");
  EXPECT_EQ(ResultText(g, "PremiosNom").Text(), "PREMIOS");
  // Ten matches pay nothing: the result then shows no count, and acierto reads 0 although ten
  // numbers matched.
  if (prize == 0) {
    EXPECT_TRUE(g.log.Contains("PremioNo"));
    EXPECT_TRUE(g.Object("Canvas/BoletoFinal/Tablero/Resultado/NoGana").ActiveSelf());
    EXPECT_EQ(ResultText(g, "TexPremio").Text(), "0.0");
    EXPECT_EQ(ResultText(g, "TexAciertos").Text(), "");
    EXPECT_EQ(g.puntos().acierto, 0);
    EXPECT_EQ(g.PlayedCount("sfx/no_gana"), 1);
    // Longer than the 5 s and 8 s a winning result is given below for its credit and its control,
    // so neither is merely late.
    g.driver.RunFor(10.0);
    EXPECT_EQ(g.presentation().GetInt("premios"), 0);
    EXPECT_FALSE(g.Shown("BtnNuevoJuego"));
    EXPECT_EQ(g.puntos().puntos, 1000.0f);
    EXPECT_EQ(g.Stored(), 1000.0f);
    return;
  }
  EXPECT_TRUE(g.log.Contains("Premio"));
  EXPECT_EQ(ResultText(g, "TexPremio").Text(), c.shown);
  EXPECT_EQ(ResultText(g, "TexAciertos").Text(), std::to_string(c.matches));
  // The balance shown is still the old one: the result appears before the credit.
  EXPECT_EQ(ResultText(g, "TexPuntosMi").Text(), "1000");
  EXPECT_EQ(g.presentation().GetInt("premios"), 1);
  // This wait must come before the one for the credit, which puts the prize text back to 0.0 and
  // so ends the time in which the number can be seen.
  g.Until([&] { return ResultText(g, "TexPremio").Text() == std::to_string(prize); }, 3.0,
          "the prize as a number");
  g.Until([&] { return g.puntos().puntos != 1000.0f; }, 5.0, "the credit");
  // With 14 matches this is 1000 + 1600 = 2600. The largest sum, 2501000, is still a whole number
  // that a float holds exactly.
  EXPECT_EQ(g.puntos().puntos, 1000.0f + static_cast<float>(prize));
  EXPECT_EQ(g.Stored(), 1000.0f + static_cast<float>(prize));
  EXPECT_EQ(ResultText(g, "TexPremio").Text(), "0.0");
  EXPECT_EQ(ResultText(g, "TexPuntosMi").Text(), std::to_string(1000 + prize));
  g.Until([&] { return g.Shown("BtnNuevoJuego"); }, 8.0, "the new-match control");
  EXPECT_EQ(g.presentation().GetInt("premios"), 0);
  // A second crediting handler would show up in this time: 14 matches would then give 4200 instead
  // of 2600.
  g.driver.RunFor(10.0);
  EXPECT_EQ(g.puntos().puntos, 1000.0f + static_cast<float>(prize));  // once only
  EXPECT_EQ(g.Stored(), 1000.0f + static_cast<float>(prize));
}

// 10 is the highest count without a prize here and 11 the lowest with one.
INSTANTIATE_TEST_SUITE_P(Matches, Prize,
                         ::testing::Values(PrizeCase{10, "0.0"}, PrizeCase{11, "5.0"},
                                           PrizeCase{12, "10.0"}, PrizeCase{13, "25.0"},
                                           PrizeCase{14, "1.600"}, PrizeCase{15, "2.500.000"}),
                         [](const auto& info) { return std::to_string(info.param.matches); });

TEST(Prize, AFreeMatchEndsInTheGameOverNoticeWithoutAResult) {
  TicketGame g;
  g.ToTicket();
  g.Toggle();
  // Fourteen matches would pay 1600 on a paid ticket, so the missing result comes from the free
  // mode alone.
  StoreDraw(g, 14);
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  // Well past the 2.1 s after which a paid ticket has its result.
  g.driver.RunFor(5.0);
  EXPECT_TRUE(g.Shown("BtnGameOver"));
  EXPECT_FALSE(g.log.Contains("Premio"));
  EXPECT_EQ(g.presentation().GetInt("premios"), 0);
  EXPECT_EQ(g.puntos().puntos, 1000.0f);
  EXPECT_EQ(ResultText(g, "PremiosNom").Text(), "");
}

TEST(Prize, TheNewMatchControlComesFourSecondsAfterThePresentationAsksForIt) {
  TicketGame g;
  g.scene().Invoke([&] { g.premios().SacaBtnNuevoJuego(); });
  const double asked = g.game.Clock().Now();
  g.Until([&] { return g.Shown("BtnNuevoJuego"); }, 6.0, "the new-match control");
  // The wait above allows 6 s, so a control that comes at 5 s fails here with its measured delay.
  EXPECT_NEAR(g.game.Clock().Now() - asked, 4.0, 0.05);
}

TEST(Prize, TheHoleOfTheResultIsTurnedToARandomAngle) {
  std::vector<float> angles;
  // The seed is the only difference between the three games, so a differing angle comes from the
  // random numbers.
  for (std::uint64_t seed : {1, 2, 3}) {
    TicketGame g(test::WithBalance(1000.0f, seed));
    StoreDraw(g, 5);
    g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
    g.driver.RunFor(3.0);
    const glm::vec3 euler =
        g.Object("Canvas/BoletoFinal/Tablero/Resultado/ImgAgujero").LocalEuler();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    angles.push_back(euler.z);
  }
  // Two seeds may land on the same angle by chance; only three equal ones fail.
  EXPECT_FALSE(angles[0] == angles[1] && angles[1] == angles[2]);
}

// The bonus takes two presses: the first asks for an advert, the next after it was shown pays.
TEST(AdvertBonus, TheSecondPressAfterTheAdvertGrantsAHundredPoints) {
  TicketGame g;
  g.ToTicket();
  // Publicidad goes from 0 to 1 when the advert is asked for, to 2 once it was shown and to 3 when
  // the bonus is paid.
  g.prefs->SetInt("Publicidad", 0);
  ASSERT_TRUE(g.Press("BtnCartelPubli"));
  EXPECT_EQ(g.prefs->GetInt("Publicidad"), 1);
  EXPECT_EQ(g.puntos().puntos, 1000.0f);
  g.Press("BtnCartelPubli");  // while the advert is wanted: nothing
  EXPECT_EQ(g.puntos().puntos, 1000.0f);
  g.AdvertShown();
  ASSERT_EQ(g.prefs->GetInt("Publicidad"), 2);
  ASSERT_TRUE(g.Press("BtnCartelPubli"));
  EXPECT_EQ(g.prefs->GetInt("Publicidad"), 3);
  EXPECT_EQ(g.puntos().puntos, 1100.0f);
  EXPECT_EQ(g.Stored(), 1100.0f);
  EXPECT_EQ(g.Text("Canvas/Boleto/BtnPremioPadre/TexPuntos/Text").Text(), "1100");
  EXPECT_EQ(g.PlayedCount("sfx/puntos"), 1);
  EXPECT_FALSE(g.Shown("BtnCartelPubli"));
}

// The offer shown when a price is not covered earns the bonus the same way. The ticket is not
// played yet, so the balance stored keeps its price: it stored the one in memory, and quitting
// then cost the player a ticket never played.
TEST(AdvertBonus, TheOfferOfARefusedPriceGrantsTheBonusOnTopOfTheChargedTicket) {
  TicketGame g;
  g.ToTicket();
  // The first 17 marks cost 340 points; the 18th would raise the price to 2040, more than the 1000
  // available, and its refusal brings up the offer.
  for (int n = 1; n <= 18; ++n) g.Tap(n);
  const std::string offer = "Boleto/BtnPremioPadre/BtnPublicidad";
  ASSERT_TRUE(g.Shown(offer));
  g.prefs->SetInt("Publicidad", 0);
  g.Press(offer);
  g.AdvertShown();
  g.Press(offer);
  // In memory 1000 - 340 + 100 = 760; in the store 1000 + 100 = 1100, because the 340 is not final
  // yet.
  EXPECT_EQ(g.puntos().puntos, 760.0f);
  EXPECT_EQ(g.Stored(), 1100.0f);
  EXPECT_FALSE(g.Shown(offer));
  // Paid for good at the first ball: nothing is charged twice.
  g.Press("BtnManual");
  // The first ball request stores the balance in memory, which brings the two together at 760.
  EXPECT_EQ(g.Stored(), 760.0f);
}

TEST(AdvertBonus, WithEffectsOffTheBonusIsSilent) {
  TicketGame g(test::WithStored([](Prefs& prefs) { prefs.SetInt("BtnFx", 1); }));
  // Starts with the advert already shown, so a single press pays.
  g.prefs->SetInt("Publicidad", 2);
  g.Press("BtnCartelPubli");
  EXPECT_EQ(g.puntos().puntos, 1100.0f);
  EXPECT_EQ(g.PlayedCount("sfx/puntos"), 0);
}

}  // namespace
}  // namespace bombo
