#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TicketGame.h"
#include "presentation/Etiquetas.h"

namespace bombo {
namespace {

using test::PrizeFor;
using test::StoreDraw;
using test::TicketGame;

float Shown(UiElement& text) {
  return std::stof(text.Text());
}

// A won prize is shown large and counted into the balance over about two seconds, the balance
// beside the ticket following the count, with the presentation's ticks; it is credited once.
TEST(WinLook, APrizeIsShownLargeAndCountedIntoTheBalanceOverTwoSeconds) {
  TicketGame g;
  StoreDraw(g, 14);
  const int prize = PrizeFor(14);
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  UiElement& large = g.Text("Canvas/Premios/Destello/Grande/Text");
  UiElement& beside = g.Text("Canvas/Boleto/BtnPremioPadre/TexPuntos/Text");
  g.Until([&] { return g.Shown("Premios/Destello") && !large.Text().empty(); }, 4.0,
          "the prize, large");
  EXPECT_EQ(large.Text(), Etiquetas::Con(Etiqueta::PremioGanado, 0, {std::to_string(prize)}));
  g.Until([&] { return g.presentation().GetInt("premios") == 2; }, 4.0, "the count");
  const double from = g.game.Clock().Now();
  const int ticksBefore = g.PlayedCount("sfx/premio0");
  std::set<float> seen;
  g.Until(
      [&] {
        seen.insert(Shown(beside));
        return Shown(beside) >= 1000.0f + static_cast<float>(prize);
      },
      4.0, "the balance beside the ticket at its new value");
  const double took = g.game.Clock().Now() - from;
  EXPECT_GE(took, 1.7);
  EXPECT_LE(took, 2.5);
  EXPECT_GE(seen.size(), 10u) << "the balance jumped instead of counting";
  EXPECT_GE(g.PlayedCount("sfx/premio0") - ticksBefore, 3) << "the count is heard";
  g.driver.RunFor(10.0);
  EXPECT_EQ(g.puntos().puntos, 1000.0f + static_cast<float>(prize));  // once only
  EXPECT_EQ(g.Stored(), 1000.0f + static_cast<float>(prize));
  EXPECT_EQ(Shown(beside), 1000.0f + static_cast<float>(prize));
  EXPECT_EQ(g.PlayedCount("sfx/premio3"), 1);
  // The prize stays in view until the next match.
  EXPECT_TRUE(g.Shown("Premios/Destello"));
  g.scene().Invoke([&] { g.puntos().Reiniciar(); });
  g.driver.RunFrames(2);
  EXPECT_FALSE(g.Shown("Premios/Destello"));
}

// A draw without a prize stays quiet: no presentation, no count, the balance as it was.
TEST(WinLook, ADrawWithoutAPrizeCelebratesNothing) {
  TicketGame g;
  StoreDraw(g, 10);
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  g.driver.RunFor(8.0);
  EXPECT_FALSE(g.Shown("Premios/Destello"));
  EXPECT_EQ(g.PlayedCount("sfx/premio0") + g.PlayedCount("sfx/premio3"), 0);
  EXPECT_EQ(g.Text("Canvas/Boleto/BtnPremioPadre/TexPuntos/Text").Text(), "1000.0");
}

// A restart during the count leaves the new match's texts alone.
TEST(WinLook, ARestartDuringTheCountStopsIt) {
  TicketGame g;
  StoreDraw(g, 13);
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  g.Until([&] { return g.presentation().GetInt("premios") == 2; }, 5.0, "the count");
  g.driver.RunFor(0.5);
  g.scene().Invoke([&] { g.puntos().Reiniciar(); });
  const std::string after = g.Text("Canvas/BoletoFinal/Tablero/Resultado/TexPuntosMi/Text").Text();
  g.driver.RunFor(1.0);
  EXPECT_EQ(g.Text("Canvas/BoletoFinal/Tablero/Resultado/TexPuntosMi/Text").Text(), after);
}

struct Box {
  glm::vec4 rect;  // left, top, width, height
  bool Overlaps(const Box& o) const {
    return rect.x < o.rect.x + o.rect.z && o.rect.x < rect.x + rect.z &&
           rect.y < o.rect.y + o.rect.w && o.rect.y < rect.y + rect.w;
  }
};

// Where the digits of a cell's number lie: the middle of the cell, as wide as two digits and
// as tall as its caption's glyphs.
Box Digits(SceneObject& cell) {
  const glm::vec4 r = cell.Ui()->ReferenceRect();
  const float font = cell.Find("Text")->Ui()->FontSize() * cell.WorldScale();
  const glm::vec2 centre{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
  return {{centre.x - font * 0.65f, centre.y - font * 0.5f, font * 1.3f, font}};
}

// On both tickets a drawn number wears an orange ring, a match besides a white hole with a dark
// rim: told apart by colour and shape, and neither lies over the digits.
TEST(WinLook, DrawnAndMatchedCellsAreToldApartWithoutCoveringTheirNumber) {
  TicketGame g;
  for (const char* ticket : {"Canvas/Boleto/", "Canvas/BoletoVer/ImgTableroVer/"}) {
    SceneObject& cell = g.Object(std::string(ticket) + "25");
    UiElement& drawn = *cell.Find("Img")->Ui();
    UiElement& hole = *cell.Find("agujero")->Ui();
    EXPECT_EQ(drawn.Sprite(), "ring") << ticket;
    EXPECT_EQ(hole.Sprite(), "circle") << ticket;
    EXPECT_NE(drawn.Color(), hole.Color()) << ticket;
    EXPECT_FALSE(Box{hole.ReferenceRect()}.Overlaps(Digits(cell))) << ticket;
    // The ring goes round the digits: their box lies inside its hollow.
    const glm::vec4 ring = drawn.ReferenceRect();
    const Box digits = Digits(cell);
    const glm::vec2 middle{ring.x + ring.z * 0.5f, ring.y + ring.w * 0.5f};
    const glm::vec2 corner{digits.rect.x, digits.rect.y};
    EXPECT_LT(glm::length(corner - middle), ring.z * 0.5f * 0.85f) << ticket;
  }
}

class PrizeHeading : public ::testing::TestWithParam<int> {};

// The result's heading speaks the player's language ("PREMIOS" in Spanish, as ever).
TEST_P(PrizeHeading, IsInThePlayersLanguage) {
  const int idioma = GetParam();
  TicketGame g(test::WithStored([idioma](Prefs& prefs) { prefs.SetInt("IdiomaSelec", idioma); }));
  StoreDraw(g, 12);
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  g.Until([&] { return g.log.Contains("Premio"); }, 3.0, "the result");
  const char* const headings[] = {"PREMIOS", "PRIZES", "GAINS", "PRÊMIOS"};
  EXPECT_EQ(g.Text("Canvas/BoletoFinal/Tablero/Resultado/PremiosNom/Text").Text(),
            headings[idioma]);
}

INSTANTIATE_TEST_SUITE_P(Languages, PrizeHeading, ::testing::Range(0, 4));

}  // namespace
}  // namespace bombo
