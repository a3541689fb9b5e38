#include <gtest/gtest.h>

#include <algorithm>

#include "TicketGame.h"

namespace bombo {
namespace {

using test::Has;
using test::PriceFor;
using test::PrizeFor;
using test::TicketGame;

// The statistics of a set of matches, worked out here from their definitions.
struct Expected {
  int primes = 0, multiples = 0, fibonacci = 0, odd = 0, even = 0, total = 0;
};
Expected StatisticsOf(const std::vector<int>& matches) {
  Expected e;
  int sum = 0;
  for (int n : matches) {
    sum += n;
    e.multiples += n % 3 == 0;
    e.fibonacci += Has({1, 2, 3, 5, 8, 13, 21}, n);
    e.primes += Has({2, 3, 5, 7, 11, 13, 17, 19, 23}, n);
    (n % 2 ? e.odd : e.even) += 1;
  }
  e.total = sum + e.odd + e.even + e.multiples + e.primes;
  return e;
}

void ExpectTheRunningMatchEmpty(TicketGame& g) {
  for (int n = 0; n <= 25; ++n)
    for (const char* family : {"PreGuardar", "preApuesta", "preAciertos", "PreFibona"})
      EXPECT_EQ(g.prefs->GetInt(family + std::to_string(n)), 0) << family << n;
  for (const char* key : {"PreTotal", "PreMultiCount", "PreParCount", "PreImparCount",
                          "PrePrimoCount", "PreFionaCount"})
    EXPECT_EQ(g.prefs->GetInt(key), 0) << key;
}

// The save used to open with the release of the fifteenth ball, 4.5 s before the statistics:
// a save then emptied the running match, so the statistics and the prize found nothing and the
// saved ticket was incomplete. It opens once the statistics are stored.
TEST(Save, OpensOnlyOnceTheStatisticsAreStoredAndKeepsTheWholeMatch) {
  TicketGame g(test::WithBalance(1000.0f, 5));
  g.ToTicket();
  for (int n = 1; n <= 17; ++n) g.Tap(n);
  const auto marked = g.MarkedKeys();
  g.PressTicket("BtnJugar");
  const auto draw = g.DrawAll();
  std::vector<int> matches;
  for (int n : draw)
    if (Has(marked, n)) matches.push_back(n);

  // Every ball is in, the statistics not yet: the save cannot be made.
  ASSERT_EQ(g.Reveals(), 0);
  EXPECT_FALSE(g.Button("Boleto/BtnGuardar").Interactable());
  EXPECT_FALSE(g.PressTicket("BtnGuardar"));
  g.scene().Invoke([&] { g.boleto().GuardarPartida(); });  // nor by any other way
  EXPECT_EQ(g.prefs->GetInt("GuardarBoleto"), 0);
  EXPECT_EQ(g.prefs->GetInt("PreGuardar" + std::to_string(draw.front())), 1);

  g.Until([&] { return g.Button("Boleto/BtnGuardar").Interactable(); }, 10.0, "the save control");
  EXPECT_NE(g.prefs->GetInt("PreTotal"), 0);
  ASSERT_TRUE(g.PressTicket("BtnGuardar"));
  EXPECT_FALSE(g.Button("Boleto/BtnGuardar").Interactable());

  EXPECT_EQ(g.prefs->GetInt("GuardarBoleto"), 1);
  for (int n = 1; n <= 25; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(g.prefs->GetInt("Guardar" + std::to_string(n)), Has(draw, n) ? 1 : 0);
    EXPECT_EQ(g.prefs->GetInt("apuesta" + std::to_string(n)), Has(marked, n) ? 1 : 0);
    EXPECT_EQ(g.prefs->GetInt("aciertos" + std::to_string(n)), Has(matches, n) ? 1 : 0);
  }
  const Expected e = StatisticsOf(matches);
  EXPECT_EQ(g.prefs->GetInt("PrimoCount"), e.primes);
  EXPECT_EQ(g.prefs->GetInt("MultiCount"), e.multiples);
  EXPECT_EQ(g.prefs->GetInt("FionaCount"), e.fibonacci);
  EXPECT_EQ(g.prefs->GetInt("ImparCount"), e.odd);
  EXPECT_EQ(g.prefs->GetInt("ParCount"), e.even);
  EXPECT_EQ(g.prefs->GetInt("Total"), e.total);
  EXPECT_EQ(g.prefs->GetInt("NumerosApostados"), 17);
  ExpectTheRunningMatchEmpty(g);
  // The ticket on screen keeps its marks.
  EXPECT_EQ(g.Object("Canvas/Boleto/1").Ui()->Color(), glm::vec4(0, 1, 0, 0.42f));

  // And the prize is paid all the same.
  const float expected = 1000.0f - PriceFor(17) + static_cast<float>(PrizeFor(int(matches.size())));
  g.Until(
      [&] {
        return g.Shown("BtnNuevoJuego") ||
               g.Object("Canvas/BoletoFinal/Tablero/Resultado/NoGana").ActiveSelf();
      },
      20.0, "the result");
  g.driver.RunFor(2.0);
  EXPECT_EQ(g.puntos().puntos, expected);
  EXPECT_EQ(g.Stored(), expected);
}

TEST(Save, ASaveReplacesTheWholeOlderTicket) {
  TicketGame g(test::WithStored([](Prefs& prefs) {
    prefs.SetInt("GuardarBoleto", 1);
    for (int n = 0; n <= 25; ++n) {
      prefs.SetInt("apuesta" + std::to_string(n), 1);
      prefs.SetInt("aciertos" + std::to_string(n), 1);
      prefs.SetInt("Guardar" + std::to_string(n), 1);
      prefs.SetInt("Fibona" + std::to_string(n), 7);
    }
    prefs.SetInt("Total", 999);
  }));
  g.ToTicket();
  g.Toggle();
  g.Tap(2);
  const auto draw = g.DrawAll();
  g.Until([&] { return g.Button("Boleto/BtnGuardar").Interactable(); }, 10.0, "the save");
  g.PressTicket("BtnGuardar");
  int saved = 0, marked = 0;
  for (int n = 0; n <= 25; ++n) {
    saved += g.prefs->GetInt("Guardar" + std::to_string(n));
    marked += g.prefs->GetInt("apuesta" + std::to_string(n));
    EXPECT_NE(g.prefs->GetInt("Fibona" + std::to_string(n)), 7) << n;
  }
  EXPECT_EQ(saved, 15);
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(g.prefs->GetInt("aciertos2"), Has(draw, 2) ? 1 : 0);
  EXPECT_EQ(g.prefs->GetInt("Total"), Has(draw, 2) ? 2 + 1 + 1 : 0);  // 2: even and prime
}

TEST(Save, ClosingTheViewerTakesTheSaveAway) {
  TicketGame g;
  g.ToTicket();
  g.Toggle();
  g.DrawAll();
  g.Until([&] { return g.Button("Boleto/BtnGuardar").Interactable(); }, 10.0, "the save");
  g.Press("BtnVerBoleto");  // no saved ticket: the control does nothing
  g.scene().Invoke([&] { g.canvas().VerBoleto(); });
  ASSERT_TRUE(g.Press("BoletoVer/BtnCerrar"));
  EXPECT_FALSE(g.Shown("BoletoVer"));
  EXPECT_FALSE(g.Button("Boleto/BtnGuardar").Interactable());
}

}  // namespace
}  // namespace bombo
