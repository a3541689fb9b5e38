#include <gtest/gtest.h>

#include <string>

#include "TicketGame.h"
#include "presentation/Etiquetas.h"

namespace bombo {
namespace {

using test::TicketGame;
using test::WithBalance;

// Before any refusal the ticket shows what each size costs: the random tickets of 15 to 20
// marks carry their price.
TEST(RulesInView, TheTicketShowsThePriceOfFifteenToTwentyMarks) {
  TicketGame g;
  const char* const shown[] = {"15 = 2.5",    "16 = 40.0",   "17 = 340.0",
                               "18 = 2040.0", "19 = 9690.0", "20 = 38760.0"};
  for (int marks = 15; marks <= 20; ++marks)
    EXPECT_EQ(
        g.Object("Canvas/Boleto/BtnAlePadre/BtnAle" + std::to_string(marks) + "/Text").Ui()->Text(),
        shown[marks - 15]);
}

class Refusal : public ::testing::TestWithParam<int> {};

// A refused mark says why, in the player's language: the price of the ticket it would make and
// the balance it is weighed against (what is left after the price of the smaller ticket).
TEST_P(Refusal, SaysThePriceAndTheBalance) {
  const int idioma = GetParam();
  auto setup = WithBalance(100.0f);
  setup.stored = [idioma](Prefs& prefs) { prefs.SetInt("IdiomaSelec", idioma); };
  TicketGame g(setup);
  g.ToTicket();
  for (int n = 1; n <= 16; ++n) ASSERT_TRUE(g.Tap(n));
  ASSERT_EQ(g.puntos().puntos, 60.0f);
  EXPECT_FALSE(g.Shown("Boleto/BtnPremioPadre/BtnPublicidad/Rechazo"));
  g.Tap(17);
  EXPECT_EQ(g.boleto().counApuesta, 16);
  ASSERT_TRUE(g.Shown("Boleto/BtnPremioPadre/BtnPublicidad/Rechazo"));
  EXPECT_EQ(g.Text("Canvas/Boleto/BtnPremioPadre/BtnPublicidad/Rechazo/Text").Text(),
            Etiquetas::Con(Etiqueta::NoAlcanza, idioma, {"340.0", "60.0"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, Refusal, ::testing::Range(0, 4));

// The refusal follows the balance while it stays in view: unmarking and clearing give back what
// the ticket cost, and the box says the balance the refused price is weighed against now, never
// the one of the moment it was refused.
TEST(RulesInView, TheRefusalFollowsTheBalance) {
  TicketGame g(WithBalance(1000.0f));
  g.ToTicket();
  for (int n = 1; n <= 17; ++n) ASSERT_TRUE(g.Tap(n));
  g.Tap(18);
  const std::string box = "Canvas/Boleto/BtnPremioPadre/BtnPublicidad/Rechazo/Text";
  ASSERT_TRUE(g.Shown("Boleto/BtnPremioPadre/BtnPublicidad/Rechazo"));
  EXPECT_EQ(g.Text(box).Text(), Etiquetas::Con(Etiqueta::NoAlcanza, 0, {"2040.0", "660.0"}));
  g.Tap(17);
  g.Tap(16);
  ASSERT_EQ(g.boleto().counApuesta, 15);
  EXPECT_EQ(g.Text(box).Text(), Etiquetas::Con(Etiqueta::NoAlcanza, 0, {"2040.0", "997.5"}));
  EXPECT_EQ(g.Text("Canvas/Boleto/BtnPremioPadre/TexPuntos/Text").Text(), "997.5");
  ASSERT_TRUE(g.PressTicket("BtnAlePadre/BtnReset"));
  EXPECT_EQ(g.Text(box).Text(), Etiquetas::Con(Etiqueta::NoAlcanza, 0, {"2040.0", "1000.0"}));
}

// A save shows a short confirmation, gone two seconds later.
TEST(RulesInView, ASaveShowsAShortConfirmation) {
  TicketGame g;
  g.ToTicket();
  g.Toggle();
  g.TapAll({1, 2, 3});
  g.PressTicket("BtnJugar");
  g.DrawAll();
  g.Until([&] { return g.boleto().PuedeGuardar(); }, 15.0, "the save control");
  EXPECT_FALSE(g.Shown("Boleto/Guardado"));
  ASSERT_TRUE(g.PressTicket("BtnGuardar"));
  EXPECT_TRUE(g.Shown("Boleto/Guardado"));
  EXPECT_EQ(g.Text("Canvas/Boleto/Guardado/Text").Text(), Etiquetas::Texto(Etiqueta::Guardado, 0));
  g.driver.RunFor(Boleto::kDuracionGuardado + 0.1);
  EXPECT_FALSE(g.Shown("Boleto/Guardado"));
}

}  // namespace
}  // namespace bombo
