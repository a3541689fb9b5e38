#include <gtest/gtest.h>

#include "TicketGame.h"
#include "platform/scene/VectorMath.h"

namespace bombo {
namespace {

using test::TicketGame;
using test::WithStored;

void ExpectAFreshTicket(TicketGame& g) {
  for (int n = 1; n <= 25; ++n) {
    const std::string cell = "Canvas/Boleto/" + std::to_string(n);
    EXPECT_EQ(g.Object(cell).Ui()->Color(), glm::vec4(1, 1, 1, 0)) << cell;
    EXPECT_EQ(g.Object(cell).LocalScale(), Boleto::kEscalaCelda) << cell;
    EXPECT_FALSE(g.Object(cell + "/Img").ActiveSelf()) << cell;
    EXPECT_FALSE(g.Object(cell + "/agujero").ActiveSelf()) << cell;
    EXPECT_EQ(g.Object(cell + "/agujero").Ui()->Color(), glm::vec4(1.0f)) << cell;
    for (const char* family : {"preApuesta", "PreGuardar", "preAciertos", "PreFibona"})
      EXPECT_EQ(g.prefs->GetInt(family + std::to_string(n)), 0) << family << n;
  }
  EXPECT_EQ(g.Text("Canvas/Boleto/TexApuesta/Text").Text(), "0");
  EXPECT_EQ(g.Text("Canvas/Boleto/TexAcierto/Text").Text(), "0");
  SceneObject& ticket = g.Object("Canvas/Boleto");
  EXPECT_TRUE(SamePoint(ticket.Position(), g.Object("Canvas/TargetCen").Position()));
  EXPECT_EQ(ticket.LocalScale(), Boleto::kEscalaCentro);
  EXPECT_TRUE(g.Object("Canvas/Boleto/BtnJugar").ActiveSelf());
  EXPECT_TRUE(g.Object("Canvas/Boleto/BtnPremioPadre").ActiveSelf());
  EXPECT_FALSE(g.Object("Canvas/Boleto/BtnGuardar").Ui()->Interactable());
  EXPECT_TRUE(g.boleto().juegoOn);
  EXPECT_FALSE(g.boleto().modo);
  EXPECT_EQ(g.boleto().counApuesta, 0);
}

TEST(MatchStart, TheTicketStartsEmptyCentredAndPaid) {
  TicketGame g;
  ExpectAFreshTicket(g);
  EXPECT_TRUE(g.log.Contains("REinicioBoleto"));
}

// A match killed before its end leaves its running-match keys in the store; the next save copies
// "PreFibona"+k into the saved ticket, so a match start must empty them with the others.
TEST(MatchStart, AKilledMatchLeavesNothingForTheNextTicket) {
  TicketGame g(WithStored([](Prefs& prefs) {
    for (int k = 0; k <= 25; ++k) {
      prefs.SetInt("PreFibona" + std::to_string(k), 25 - k % 25);
      prefs.SetInt("preAciertos" + std::to_string(k), 1);
    }
  }));
  ExpectAFreshTicket(g);
  for (int k = 0; k <= 25; ++k) EXPECT_EQ(g.prefs->GetInt("PreFibona" + std::to_string(k)), 0) << k;
}

TEST(MatchStart, TheViewControlIsUsableExactlyWhenATicketIsSaved) {
  for (int saved : {0, 1}) {
    TicketGame g(WithStored([&](Prefs& prefs) { prefs.SetInt("GuardarBoleto", saved); }));
    EXPECT_EQ(g.Button("BtnVerBoleto").Interactable(), saved == 1);
  }
}

TEST(MatchStart, ARestartEmptiesTheTicketOfTheMatchBefore) {
  TicketGame g;
  g.ToTicket();
  for (int n = 1; n <= 15; ++n) g.Tap(n);
  g.PressTicket("BtnJugar");
  g.driver.RunFor(2.0);
  g.Restart();
  ExpectAFreshTicket(g);
}

// A restart did not stop a running random fill, which went on to mark a cell of the new ticket.
TEST(MatchStart, ARestartStopsARandomFill) {
  TicketGame g;
  g.ToTicket();
  g.Random(15);
  // Mid-fill: some cells marked (each considered cell is taken with probability one half).
  g.Until([&] { return g.boleto().counApuesta > 0; }, 1.5, "the first mark of the fill");
  ASSERT_LT(g.boleto().counApuesta, 15);
  ASSERT_TRUE(g.PressRestart());
  for (int i = 0; i < 60; ++i) {
    g.driver.RunFor(0.05);
    ASSERT_TRUE(g.MarkedKeys().empty()) << "after " << i * 0.05 << " s";
  }
  EXPECT_EQ(g.boleto().counApuesta, 0);
}

// Nor a slide: the new match's ticket went on sliding away without a play press.
TEST(MatchStart, ARestartStopsTheSlideAndTheTicketStaysCentred) {
  TicketGame g;
  g.ToTicket();
  for (int n = 1; n <= 15; ++n) g.Tap(n);
  g.PressTicket("BtnJugar");
  g.driver.RunFrames(2);
  ASSERT_TRUE(g.boleto().mover);
  g.Restart();
  g.driver.RunFor(2.0);
  EXPECT_FALSE(g.boleto().mover);
  SceneObject& ticket = g.Object("Canvas/Boleto");
  EXPECT_TRUE(SamePoint(ticket.Position(), g.Object("Canvas/TargetCen").Position()));
  EXPECT_EQ(ticket.LocalScale(), Boleto::kEscalaCentro);
  // The next slide starts from the centre's size.
  g.ToTicket();
  for (int n = 1; n <= 15; ++n) g.Tap(n);
  g.PressTicket("BtnJugar");
  g.driver.RunFrames(1);
  EXPECT_LE(ticket.LocalScale(), Boleto::kEscalaCentro);
}

// The toggle hidden by the play press never came back, so no later match could be played free.
TEST(MatchStart, TheFreeModeToggleComesBackInThePaidPosition) {
  TicketGame g;
  g.ToTicket();
  g.Toggle();
  g.Tap(3);
  g.PressTicket("BtnJugar");
  ASSERT_FALSE(g.Object("Canvas/Boleto/BtnAlePadre/BtnModo").ActiveSelf());
  g.Press("BtnAuto");
  g.driver.RunFor(3.0);
  g.Restart();
  g.ToTicket();
  SceneObject& toggle = g.Object("Canvas/Boleto/BtnAlePadre/BtnModo");
  EXPECT_TRUE(toggle.ActiveInHierarchy());
  EXPECT_FALSE(toggle.Anim()->GetBool("modo"));
  EXPECT_FALSE(g.boleto().modo);
  ASSERT_TRUE(g.Toggle());
  EXPECT_TRUE(g.boleto().modo);
  ASSERT_TRUE(g.Press("BtnAuto"));
  EXPECT_FALSE(g.boleto().juegoOn);  // a free ticket may be drawn
}

}  // namespace
}  // namespace bombo
