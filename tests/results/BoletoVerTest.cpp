/*
 * Drives the viewer of a saved ticket from the outside: a ticket is written into Prefs, a game
 * starts on it, BtnVerBoleto is pressed and the scene is read back. Saved turns a SavedTicket into
 * the function that WithStored takes, while Cell, Line and Matches find the objects and texts to
 * check. Opening reveals the 25 cells in number order, then the results box, then six statistics
 * lines. The tests pin that timing on the game clock, along with sound, closing halfway, reopening
 * and erasing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TicketGame.h"

namespace bombo {
namespace {

using test::Has;
using test::TicketGame;
using test::WithStored;

// The statistics are stated by hand, not worked out from marked and drawn, so a test that changes
// the numbers must change these too.
struct SavedTicket {
  std::vector<int> marked;
  std::vector<int> drawn;
  int primes = 0, multiples = 0, fibonacci = 0, odd = 0, even = 0, total = 0;
};

// 15 marked, 5 of them drawn with 10 that were not marked.
SavedTicket AFiveMatchTicket() {
  SavedTicket t;
  for (int n = 1; n <= 15; ++n) t.marked.push_back(n);
  t.drawn = {1, 2, 5, 9, 14};
  // Ten more numbers bring the draw to fifteen, none of them among the marked 1 to 15.
  for (int n = 16; n <= 25; ++n) t.drawn.push_back(n);
  // The matches are 1, 2, 5, 9 and 14. Primes are 2 and 5, the multiple of three is 9, Fibonacci
  // numbers are 1, 2 and 5. The total is their sum, 31, plus 3 odd, 2 even, 1 multiple and 2
  // primes, which makes 39; the Fibonacci count is not added.
  t.primes = 2, t.multiples = 1, t.fibonacci = 3, t.odd = 3, t.even = 2, t.total = 39;
  return t;
}

std::function<void(Prefs&)> Saved(const SavedTicket& t, int numerosApostados) {
  // The ticket is captured by value, so the function stays usable after the ticket it was built
  // from is gone.
  return [t, numerosApostados](Prefs& prefs) {
    prefs.SetInt("GuardarBoleto", 1);
    for (int n : t.marked) prefs.SetInt("apuesta" + std::to_string(n), 1);
    for (int n : t.drawn) prefs.SetInt("Guardar" + std::to_string(n), 1);
    // Only numbers both marked and drawn get an "aciertos" key; for the five-match ticket these
    // are 1, 2, 5, 9 and 14.
    for (int n : t.marked)
      if (Has(t.drawn, n)) prefs.SetInt("aciertos" + std::to_string(n), 1);
    prefs.SetInt("NumerosApostados", numerosApostados);
    prefs.SetInt("PrimoCount", t.primes);
    prefs.SetInt("MultiCount", t.multiples);
    prefs.SetInt("FionaCount", t.fibonacci);
    prefs.SetInt("ImparCount", t.odd);
    prefs.SetInt("ParCount", t.even);
    prefs.SetInt("Total", t.total);
  };
}

std::string Cell(int n) {
  return "Canvas/BoletoVer/ImgTableroVer/" + std::to_string(n);
}
std::string Line(TicketGame& g, const char* name) {
  return g.Text(std::string("Canvas/BoletoVer/Resultado/") + name + "/Text").Text();
}
std::string Matches(TicketGame& g) {
  return g.Text("Canvas/BoletoVer/ImgTableroVer/TexAcierto/Text").Text();
}

TEST(BoletoVer, RevealsTheCellsATenthApartThenTheStatistics) {
  const SavedTicket t = AFiveMatchTicket();
  TicketGame g(WithStored(Saved(t, 15)));
  ASSERT_TRUE(g.Press("BtnVerBoleto"));
  EXPECT_TRUE(g.Shown("BoletoVer"));
  EXPECT_FALSE(g.Shown("BoletoVer/Resultado"));
  EXPECT_FALSE(g.Shown("BoletoVer/Resultado/TexTitulo"));
  const double start = g.game.Clock().Now();
  // One driver frame in game seconds. The clock runs scaled, so the tolerance has to be scaled
  // with it.
  const double frame = HeadlessDriver::kFrameSeconds * g.game.Clock().Scale();
  // Cell n shows its marks at the n-th step, 0.1 s after the one before (to the next frame).
  for (int n = 1; n <= 25; ++n) {
    SCOPED_TRACE(n);
    // A cell that was not drawn never shows its Img, so there is nothing to wait for; its step
    // still takes its tenth of a second.
    if (!Has(t.drawn, n)) continue;
    g.Until([&] { return g.Object(Cell(n) + "/Img").ActiveSelf(); }, 3.0, "the cell");
    EXPECT_GE(g.game.Clock().Now() - start, 0.1 * (n - 1) - 1e-9);
    // Each step may end up to a frame late and the delays add up, so cell 25 may come as late as
    // 2.4 s plus 24 frames. For cell 1 both bounds are zero: it must show at the press itself.
    EXPECT_LE(g.game.Clock().Now() - start, (0.1 + frame) * (n - 1) + 1e-9);
    for (int later = n + 1; later <= 25; ++later)
      EXPECT_FALSE(g.Object(Cell(later) + "/Img").ActiveSelf()) << later;
  }
  g.Until([&] { return g.Shown("BoletoVer/Resultado"); }, 1.0, "the results box");
  // The box comes one step after cell 25: 25 steps of 0.1 s.
  EXPECT_GE(g.game.Clock().Now() - start, 2.5 - 1e-9);
  EXPECT_LE(g.game.Clock().Now() - start, 2.5 + 25 * frame);
  int red = 0, drawnMarks = 0, holes = 0;
  for (int n = 1; n <= 25; ++n) {
    // Three separate signs on a cell: the red tint for a marked number, Img for a drawn one and
    // agujero for one that is both. Hence 15, 15 and 5 below.
    const glm::vec4 tint = g.Object(Cell(n)).Ui()->Color();
    red += tint == glm::vec4(1, 0, 0, 0.65f);
    EXPECT_EQ(tint, Has(t.marked, n) ? glm::vec4(1, 0, 0, 0.65f) : glm::vec4(1, 1, 1, 0)) << n;
    drawnMarks += g.Object(Cell(n) + "/Img").ActiveSelf();
    holes += g.Object(Cell(n) + "/agujero").ActiveSelf();
    EXPECT_EQ(g.Object(Cell(n)).LocalScale(), BoletoVer::kEscalaCelda);
  }
  EXPECT_EQ(red, 15);
  EXPECT_EQ(drawnMarks, 15);
  EXPECT_EQ(holes, 5);
  EXPECT_EQ(Matches(g), "5");
  EXPECT_EQ(g.Text("Canvas/BoletoVer/ImgTableroVer/TexApuesta/Text").Text(), "15");
  // One tick for each cell, drawn or not.
  EXPECT_EQ(g.PlayedCount("sfx/tick_ver"), 25);
  g.driver.RunFor(1.5);
  EXPECT_TRUE(g.Shown("BoletoVer/Resultado/TexTitulo"));
  EXPECT_EQ(Line(g, "TexPrimos"), "Primos     = 2");
  EXPECT_EQ(Line(g, "TexMulti3"), "Multiplo 3 = 1");
  EXPECT_EQ(Line(g, "TexFibona"), "Fibonacci  = 3");
  EXPECT_EQ(Line(g, "TexImpar"), "Impares   = 3");
  EXPECT_EQ(Line(g, "TexPar"), "Pares      = 2");
  EXPECT_EQ(Line(g, "TexTotal"), "TOTAL  = 39");
  EXPECT_EQ(g.PlayedCount("sfx/tick"), 6);
}

TEST(BoletoVer, TheStatisticsComeAFifthOfASecondApart) {
  TicketGame g(WithStored(Saved(AFiveMatchTicket(), 15)));
  g.Press("BtnVerBoleto");
  g.Until([&] { return g.Shown("BoletoVer/Resultado"); }, 4.0, "the results box");
  const double frame = HeadlessDriver::kFrameSeconds * g.game.Clock().Scale();
  // Each gap is measured from the line before, so a late frame does not carry over and one frame
  // of tolerance is enough. The first gap runs from the results box.
  double previous = g.game.Clock().Now();
  for (const char* name :
       {"TexPrimos", "TexMulti3", "TexFibona", "TexImpar", "TexPar", "TexTotal"}) {
    g.Until([&] { return !Line(g, name).empty(); }, 1.0, name);
    const double now = g.game.Clock().Now();
    EXPECT_GE(now - previous, 0.2 - 1e-9) << name;
    EXPECT_LE(now - previous, 0.2 + frame + 1e-9) << name;
    previous = now;
  }
}

TEST(BoletoVer, ATicketWithoutMatchesLeavesTheMatchCountAsItWas) {
  SavedTicket t;
  t.marked = {1, 2, 3};
  t.drawn = {10, 11, 12};
  TicketGame g(WithStored(Saved(t, 3)));
  // A value the viewer would not write for this ticket, so finding it afterwards shows the text
  // was left alone and not set to 0.
  g.Text("Canvas/BoletoVer/ImgTableroVer/TexAcierto/Text").SetText("7");
  g.Press("BtnVerBoleto");
  // Long enough for the whole reveal: about 2.5 s of cells and 1.2 s of statistics.
  g.driver.RunFor(6.0);
  EXPECT_EQ(Matches(g), "7");
  EXPECT_EQ(Line(g, "TexTotal"), "TOTAL  = 0");
}

TEST(BoletoVer, WithEffectsOffItRevealsInSilence) {
  TicketGame g(WithStored([](Prefs& prefs) {
    Saved(AFiveMatchTicket(), 15)(prefs);
    // A stored 1 means effects off. It is set before the game starts, together with the ticket.
    prefs.SetInt("BtnFx", 1);
  }));
  g.Press("BtnVerBoleto");
  g.driver.RunFor(6.0);
  EXPECT_EQ(Line(g, "TexTotal"), "TOTAL  = 39");
  EXPECT_EQ(g.PlayedCount("sfx/tick_ver"), 0);
  EXPECT_EQ(g.PlayedCount("sfx/tick"), 0);
}

TEST(BoletoVer, ClosingStopsTheRevealAndOpeningAgainStartsOver) {
  TicketGame g(WithStored(Saved(AFiveMatchTicket(), 15)));
  g.Press("BtnVerBoleto");
  // Stops the reveal partway: cell 2 is due at 0.1 s and cell 20, also drawn, only at 1.9 s.
  g.driver.RunFor(1.0);
  ASSERT_TRUE(g.Object(Cell(2) + "/Img").ActiveSelf());
  ASSERT_TRUE(g.Press("BoletoVer/BtnCerrar"));
  EXPECT_FALSE(g.Shown("BoletoVer"));
  for (int n = 1; n <= 25; ++n) {
    EXPECT_FALSE(g.Object(Cell(n) + "/Img").ActiveSelf()) << n;
    EXPECT_EQ(g.Object(Cell(n)).Ui()->Color(), glm::vec4(1, 1, 1, 0)) << n;
  }
  g.driver.RunFor(4.0);
  EXPECT_FALSE(g.Object(Cell(20) + "/Img").ActiveSelf());  // the reveal did not go on
  g.Press("BtnVerBoleto");
  EXPECT_FALSE(g.Object(Cell(20) + "/Img").ActiveSelf());
  EXPECT_TRUE(g.Object(Cell(1) + "/Img").ActiveSelf());
  g.driver.RunFor(4.0);
  EXPECT_TRUE(g.Object(Cell(20) + "/Img").ActiveSelf());
  // The count is 5 again, with nothing added from the matches already revealed before closing.
  EXPECT_EQ(Matches(g), "5");
}

TEST(BoletoVer, EraseEmptiesTheSavedTicketAndLeavesTheRunningMatch) {
  TicketGame g(WithStored([](Prefs& prefs) {
    Saved(AFiveMatchTicket(), 15)(prefs);
    for (int n = 0; n <= 25; ++n) prefs.SetInt("Fibona" + std::to_string(n), n);
    prefs.SetInt("PreTotal", 33);
  }));
  // Marking 4 gives the running match data of its own, kept under "pre" keys, which the erase must
  // not touch.
  g.ToTicket();
  g.Tap(4);
  g.Press("BtnVerBoleto");
  // At 3 s the cells are done and the statistics are still coming, so the erase also has to end a
  // reveal in progress.
  g.driver.RunFor(3.0);
  ASSERT_TRUE(g.Press("BoletoVer/BtnBorrar"));
  EXPECT_FALSE(g.Shown("BoletoVer"));
  EXPECT_FALSE(g.Button("BtnVerBoleto").Interactable());
  for (const char* key : {"GuardarBoleto", "Acierto", "FionaCount", "MultiCount", "ParCount",
                          "ImparCount", "PrimoCount", "Total", "NumerosApostados"})
    EXPECT_EQ(g.prefs->GetInt(key), 0) << key;
  for (int n = 0; n <= 25; ++n)
    for (const char* family : {"apuesta", "Guardar", "aciertos", "Fibona"})
      EXPECT_EQ(g.prefs->GetInt(family + std::to_string(n)), 0) << family << n;
  EXPECT_EQ(g.prefs->GetInt("preApuesta4"), 1);
  EXPECT_EQ(g.prefs->GetInt("PreTotal"), 33);
  // Until the next save, a new match keeps the view control unusable.
  g.Restart();
  EXPECT_FALSE(g.Button("BtnVerBoleto").Interactable());
}

}  // namespace
}  // namespace bombo
