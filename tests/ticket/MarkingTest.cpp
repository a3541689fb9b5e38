#include <gtest/gtest.h>

#include <numeric>

#include "SqlRows.h"
#include "TicketGame.h"
#include "ticket/Formato.h"

namespace bombo {
namespace {

using test::PriceFor;
using test::TicketGame;
using test::WithBalance;

std::vector<int> Range(int from, int to) {
  std::vector<int> cells(static_cast<std::size_t>(to - from + 1));
  std::iota(cells.begin(), cells.end(), from);
  return cells;
}

UiElement& BalanceText(TicketGame& g) {
  return g.Text("Canvas/Boleto/BtnPremioPadre/TexPuntos/Text");
}
UiElement& PriceText(TicketGame& g) {
  return g.Text("Canvas/Boleto/BtnPremioPadre/TexApuestas/Text");
}
bool OfferShown(TicketGame& g) {
  return g.Object("Canvas/Boleto/BtnPremioPadre/BtnPublicidad").ActiveSelf();
}

TEST(Marking, AFirstRunGrantsAThousandPointsAndShowsThem) {
  TicketGame g;
  EXPECT_EQ(g.prefs->GetFloat("PrimerPuntos"), 1.0f);
  EXPECT_EQ(g.Stored(), 1000.0f);
  EXPECT_EQ(g.puntos().puntos, 1000.0f);
  EXPECT_EQ(BalanceText(g).Text(), "1000.0");
}

// A balance another program left in the store's file: a number of the other kind that converts
// exactly is that balance; anything else starts again from the first run's thousand, never from
// nothing (which would put the player in the free mode for good).
TEST(Marking, AnUnreadableStoredBalanceStartsAgainFromAThousand) {
  struct Case {
    const char* stored;  // what the row holds
    float balance;
  };
  const std::vector<Case> cases = {
      {"type = 'float', value = 997", 997.0f},
      {"type = 'int', value = 997", 997.0f},
      {"value = '123.5'", 1000.0f},
      {"value = x'00'", 1000.0f},
      {"value = 1e39", 1000.0f},
      {"value = 'NaN'", 1000.0f},
      {"type = 'int', value = 16777217", 0.0f},  // an int no float holds: read as 0, logged
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    test::TempDir dir;
    {
      Log quiet;
      auto prefs = Prefs::Open(dir.path(), quiet);
      prefs->SetFloat("PrimerPuntos", 1.0f);
      prefs->SetFloat("Puntos", 997.5f);
      prefs->Commit();
    }
    test::SqlRows(dir / "prefs.sqlite3",
                  std::string("UPDATE prefs SET ") + c.stored + " WHERE key = 'Puntos'");

    test::TicketSetup setup;
    setup.dataDir = dir.path();
    TicketGame g(setup);
    EXPECT_EQ(g.puntos().puntos, c.balance);
    EXPECT_EQ(BalanceText(g).Text(), FormatoF1(c.balance));
    if (c.balance == 1000.0f) {
      EXPECT_EQ(g.Stored(), 1000.0f);  // written back at once
    }
  }
}

// Each mark asks for the price of the whole ticket and charges the difference; the balance must
// stay above the price, so from 1000 points the eighteenth number (2040) is refused.
TEST(Marking, EachMarkIsPricedByTheTableAndTheEighteenthIsRefusedFromAThousand) {
  TicketGame g;
  g.ToTicket();
  struct Step {
    int cell;
    int count;
    float balance;
    const char* balanceText;
    const char* priceText;
  };
  std::vector<Step> steps;
  for (int n = 1; n <= 14; ++n) steps.push_back({n, n, 1000.0f, "1000.0", "0.0"});
  steps.insert(steps.end(), {{15, 15, 997.5f, "997.5", "2.5"},
                             {16, 16, 960.0f, "960.0", "40.0"},
                             {17, 17, 660.0f, "660.0", "340.0"},
                             {18, 17, 660.0f, "660.0", "340.0"},  // refused
                             {17, 16, 960.0f, "960.0", "40.0"},   // unmarks from here on
                             {16, 15, 997.5f, "997.5", "2.5"},
                             {15, 14, 1000.0f, "1000.0", "0.0"}});
  for (const Step& step : steps) {
    SCOPED_TRACE("tap on " + std::to_string(step.cell));
    ASSERT_TRUE(g.Tap(step.cell));
    EXPECT_EQ(g.boleto().counApuesta, step.count);
    EXPECT_EQ(g.MarkedKeys().size(), static_cast<std::size_t>(step.count));
    EXPECT_EQ(g.prefs->GetInt("ApuestaNumeros"), step.count);
    EXPECT_EQ(g.puntos().puntos, step.balance);
    EXPECT_EQ(BalanceText(g).Text(), step.balanceText);
    EXPECT_EQ(PriceText(g).Text(), step.priceText);
    EXPECT_EQ(g.Text("Canvas/Boleto/TexApuesta/Text").Text(), std::to_string(step.count));
  }
  EXPECT_TRUE(OfferShown(g));
  EXPECT_EQ(g.prefs->GetInt("preApuesta18"), 0);
  EXPECT_EQ(g.Object("Canvas/Boleto/18").Ui()->Color(), glm::vec4(1, 1, 1, 0));
  EXPECT_EQ(g.Object("Canvas/Boleto/1").Ui()->Color(), glm::vec4(0, 1, 0, 0.42f));
  // Nothing is stored until the ticket is paid.
  EXPECT_EQ(g.Stored(), 1000.0f);
}

TEST(Marking, TheFifteenthMarkIsRefusedWithABalanceOfExactlyItsPrice) {
  struct Case {
    float balance;
    bool accepted;
  };
  for (const Case& c : {Case{2.5f, false}, Case{2.6f, true}}) {
    SCOPED_TRACE(c.balance);
    TicketGame g(WithBalance(c.balance));
    g.ToTicket();
    g.TapAll(Range(1, 14));
    ASSERT_EQ(g.boleto().counApuesta, 14);
    g.Tap(15);
    EXPECT_EQ(g.boleto().counApuesta, c.accepted ? 15 : 14);
    EXPECT_EQ(OfferShown(g), !c.accepted);
    EXPECT_FLOAT_EQ(g.puntos().puntos, c.accepted ? c.balance - 2.5f : c.balance);
  }
}

// Nothing but the offer of an advert for points, which such a balance has from the start: a
// player who cannot pay for any ticket always has the way to more points.
TEST(Marking, BelowTwoAndAHalfPointsATapOnAnUnmarkedCellDoesNothingAtAll) {
  TicketGame g(WithBalance(2.0f));
  g.ToTicket();
  g.game.Audio().ClearPlayed();
  EXPECT_TRUE(g.Tap(7));
  EXPECT_EQ(g.boleto().counApuesta, 0);
  EXPECT_TRUE(g.MarkedKeys().empty());
  EXPECT_TRUE(g.game.Audio().Played().empty());
  EXPECT_TRUE(OfferShown(g));
}

// An unmark used to run the marking path's price check: with little left after the charged
// price it "undid" a mark that was never made, leaving the count one below the marked cells and
// the price of the bigger ticket charged.
TEST(Marking, AnUnmarkTakesOffOneMarkAndRefundsDownToThePriceOfTheSmallerTicket) {
  const float balance = 50000.0f;
  TicketGame g(WithBalance(balance));
  g.ToTicket();
  g.TapAll(Range(1, 20));
  ASSERT_EQ(g.boleto().counApuesta, 20);
  ASSERT_EQ(g.puntos().puntos, balance - PriceFor(20));
  for (int cell = 20; cell >= 14; --cell) {
    SCOPED_TRACE("unmark " + std::to_string(cell));
    g.Tap(cell);
    const int count = cell - 1;
    EXPECT_EQ(g.boleto().counApuesta, count);
    EXPECT_EQ(g.MarkedKeys(), Range(1, count));
    EXPECT_EQ(g.puntos().apuesta, PriceFor(count));
    EXPECT_EQ(g.puntos().puntos, balance - PriceFor(count));
    EXPECT_FALSE(OfferShown(g));
  }
}

// With 20 marks and no more than the price of 20 left, a tap on a free cell used to take a mark
// off the count although every cell stayed marked.
TEST(Marking, ATapOnAFreeCellWithTwentyMarksOnlySoundsTheError) {
  const float balance = 50000.0f;  // 11240 is left after the price of 20
  TicketGame g(WithBalance(balance));
  g.ToTicket();
  g.TapAll(Range(1, 20));
  g.game.Audio().ClearPlayed();
  for (int cell : {21, 25}) g.Tap(cell);
  EXPECT_EQ(g.boleto().counApuesta, 20);
  EXPECT_EQ(g.boleto().apuestaAle, 20);
  EXPECT_EQ(g.MarkedKeys(), Range(1, 20));
  EXPECT_EQ(g.prefs->GetInt("ApuestaNumeros"), 20);
  EXPECT_EQ(g.puntos().apuesta, PriceFor(20));
  EXPECT_EQ(g.puntos().puntos, balance - PriceFor(20));
  EXPECT_TRUE(g.puntos().irAleatorio);
  EXPECT_EQ(g.PlayedCount("sfx/boleto_error"), 2);
  EXPECT_FALSE(OfferShown(g));
}

// The ticket's dark backdrop frames what the ticket shows: in free mode, without the prize
// column, it ends at the card instead of standing empty where the column was; back in the paid
// mode it frames the column again.
TEST(Marking, TheBackdropFramesTheTicketWithOrWithoutItsPrizeColumn) {
  TicketGame g;
  g.ToTicket();
  SceneObject& backdrop = g.Object("Canvas/Boleto/Fondo");
  SceneObject& column = g.Object("Canvas/Boleto/BtnPremioPadre");
  ASSERT_TRUE(backdrop.ActiveInHierarchy());
  const glm::vec4 paid = backdrop.Ui()->ReferenceRect();
  const glm::vec4 prizes = column.Ui()->ReferenceRect();
  EXPECT_LT(paid.x, prizes.x) << "the backdrop frames the prize column";
  ASSERT_TRUE(g.Toggle());
  ASSERT_FALSE(column.ActiveSelf());
  const glm::vec4 free = backdrop.Ui()->ReferenceRect();
  // The same margin round the card as there was round the column.
  const float card = g.Object("Canvas/Boleto/Carta").Ui()->ReferenceRect().x;
  EXPECT_GE(free.x, card - (prizes.x - paid.x) - 1.0f) << "an empty slab where the column was";
  EXPECT_LT(free.x, card) << "the card is not framed";
  EXPECT_FLOAT_EQ(free.x + free.z, paid.x + paid.z);
  ASSERT_TRUE(g.Toggle());
  const glm::vec4 back = backdrop.Ui()->ReferenceRect();
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(back[i], paid[i]);
}

TEST(Marking, TheFreeModeMarksUpToTwentyWithoutAPriceWhateverTheBalance) {
  TicketGame g(WithBalance(0.0f));
  g.ToTicket();
  ASSERT_TRUE(g.Toggle());
  EXPECT_TRUE(g.boleto().modo);
  EXPECT_TRUE(g.Object("Canvas/Boleto/BtnAlePadre/BtnModo").Anim()->GetBool("modo"));
  EXPECT_FALSE(g.Object("Canvas/Boleto/BtnPremioPadre").ActiveSelf());
  g.TapAll(Range(1, 20));
  EXPECT_EQ(g.boleto().counApuesta, 20);
  g.game.Audio().ClearPlayed();
  g.Tap(21);
  EXPECT_EQ(g.boleto().counApuesta, 20);
  EXPECT_EQ(g.PlayedCount("sfx/boleto_error"), 1);
  EXPECT_EQ(g.puntos().apuesta, 0.0f);
  EXPECT_EQ(g.puntos().puntos, 0.0f);
  // Nothing is paid in the free mode, so no offer shows there.
  EXPECT_FALSE(g.Shown("Boleto/BtnPremioPadre/BtnPublicidad"));
  // Back to the paid mode: an empty ticket and the prices again.
  ASSERT_TRUE(g.Toggle());
  EXPECT_FALSE(g.boleto().modo);
  EXPECT_EQ(g.boleto().counApuesta, 0);
  EXPECT_TRUE(g.MarkedKeys().empty());
  EXPECT_TRUE(g.Object("Canvas/Boleto/BtnPremioPadre").ActiveSelf());
}

TEST(Marking, TheFreeModeRefundsTheChargedPrice) {
  TicketGame g;
  g.ToTicket();
  g.TapAll(Range(1, 17));
  ASSERT_EQ(g.puntos().puntos, 660.0f);
  g.Toggle();
  EXPECT_EQ(g.puntos().puntos, 1000.0f);
  EXPECT_EQ(g.puntos().apuesta, 0.0f);
}

TEST(Marking, TheClearControlEmptiesTheTicket) {
  TicketGame g;
  g.ToTicket();
  g.TapAll({3, 9, 12});
  ASSERT_TRUE(g.PressTicket("BtnAlePadre/BtnReset"));
  EXPECT_EQ(g.boleto().counApuesta, 0);
  EXPECT_EQ(g.boleto().apuestaAle, 0);
  EXPECT_TRUE(g.MarkedKeys().empty());
  EXPECT_EQ(g.Text("Canvas/Boleto/TexApuesta/Text").Text(), "0");
  for (int n : {3, 9, 12})
    EXPECT_EQ(g.Object("Canvas/Boleto/" + std::to_string(n)).Ui()->Color(), glm::vec4(1, 1, 1, 0));
}

}  // namespace
}  // namespace bombo
