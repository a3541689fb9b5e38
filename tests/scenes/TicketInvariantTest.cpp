#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TicketGame.h"
#include "core/Random.h"

namespace bombo {
namespace {

using test::Has;
using test::PriceFor;
using test::TicketGame;

// Every control of the game scene a player can press during a match, by path under "Canvas".
std::vector<std::string> Controls() {
  std::vector<std::string> controls;
  for (int n = 1; n <= 25; ++n) controls.push_back("Boleto/" + std::to_string(n));
  for (int n = 15; n <= 20; ++n)
    controls.push_back("Boleto/BtnAlePadre/BtnAle" + std::to_string(n));
  for (const char* control :
       {"Boleto/BtnAlePadre/BtnReset", "Boleto/BtnAlePadre/BtnModo", "Boleto/BtnJugar",
        "Boleto/BtnGuardar", "Boleto/BtnPremioPadre/BtnPublicidad", "BtnPlay", "BtnManual",
        "BtnAuto", "BtnAutoOff", "BtnReinicio", "BtnNuevoJuego", "BtnGameOver", "BtnVerBoleto",
        "BoletoVer/BtnBorrar", "BoletoVer/BtnCerrar", "BtnCartelPubli", "BtnSpeed", "BtnCamara2"})
    controls.push_back(control);
  return controls;
}

// Drives the game with random presses and checks, after every press and every frame, what must
// hold whatever the player does.
class Chaos {
 public:
  explicit Chaos(std::uint64_t seed)
      : g_(test::WithBalance(1000.0f, seed)), random_(seed * 7 + 1), controls_(Controls()) {
    g_.log.Capture(false);
    stored_ = g_.prefs->GetFloat("Puntos");
    saldo_ = g_.puntos().Saldo();
  }

  void RandomPresses(int presses) {
    for (int i = 0; i < presses && !::testing::Test::HasFatalFailure(); ++i) {
      Press(Pick());
      Frames(random_.Range(1, 13));
    }
  }

  // From wherever the game is, presses on until a fifteenth ball is drawn: no state may leave
  // the player unable to finish a match.
  void DriveToTheFifteenthBall() {
    if (g_.saca().CuentaBolas == 15) {
      // This match is over: a new one must get there too.
      for (int i = 0; i < 200 && !g_.Shown("BtnPlay") && !::testing::Test::HasFatalFailure(); ++i) {
        Press(g_.Shown("BoletoVer") ? "BoletoVer/BtnCerrar" : "BtnReinicio");
        Frames(10);
      }
      ASSERT_TRUE(g_.Shown("BtnPlay")) << "no new match after the end of one";
    }
    const double deadline = g_.game.Clock().Now() + 1500.0;
    int tapped = 1;
    while (g_.saca().CuentaBolas < 15 && !::testing::Test::HasFatalFailure()) {
      ASSERT_LT(g_.game.Clock().Now(), deadline)
          << "the fifteenth ball could not be drawn: " << Describe();
      Boleto& ticket = g_.boleto();
      const bool ready = ticket.counApuesta >= 15 || ticket.modo;
      if (g_.Shown("BoletoVer")) {
        Press("BoletoVer/BtnCerrar");
      } else if (Usable("BtnPlay")) {
        Press("BtnPlay");
      } else if (!g_.Shown("BtnManual") && !g_.Shown("BtnAutoOff")) {
        // the camera is on its way
      } else if (!ready && ticket.juegoOn && Usable("Boleto/BtnAlePadre/BtnModo")) {
        Press("Boleto/BtnAlePadre/BtnModo");
      } else if (!ready && ticket.juegoOn && tapped <= 25 && g_.puntos().Saldo() > 100.0f) {
        Press("Boleto/" + std::to_string(tapped++));
      } else if (!ready) {
        Press("BtnReinicio");  // nothing left to make this ticket playable
        tapped = 1;
      } else if (Usable("BtnAuto")) {
        Press("BtnAuto");
      } else if (Usable("BtnManual")) {
        Press("BtnManual");
      }
      Frames(10);
    }
    ++matchesDrawn_;
  }

  std::string Describe() {
    std::string text;
    for (const auto& control : controls_)
      if (Usable(control)) text += control + " ";
    Boleto& t = g_.boleto();
    text += "| marks " + std::to_string(t.counApuesta) + "/" + std::to_string(t.apuestaAle) +
            " modo " + std::to_string(t.modo) + " on " + std::to_string(t.juegoOn) + " balls " +
            std::to_string(g_.saca().CuentaBolas) + " round " + std::to_string(g_.recoje().cuenta) +
            " pacing " + std::to_string(g_.prefs->GetInt("Publicidad")) + " saldo " +
            std::to_string(g_.puntos().Saldo()) + " manualShown " +
            std::to_string(g_.Shown("BtnManual")) + " autoOff " +
            std::to_string(g_.Shown("BtnAutoOff")) + " play " +
            std::to_string(g_.Shown("BtnPlay")) + " trigger " +
            std::to_string(g_.Object("SacaBola").ColliderEnabled()) + " auto " +
            std::to_string(g_.saca().autoOnOff) + " vueltas " + std::to_string(g_.rotor().vueltas);
    return text;
  }

  int Presses() const { return presses_; }
  int MatchesDrawn() const { return matchesDrawn_; }
  int Saves() const { return saves_; }
  int Commits() const { return commitsTotal_; }

 private:
  bool Usable(const std::string& control) {
    SceneObject* object = g_.scene().Find("Canvas/" + control);
    return object && object->ActiveInHierarchy() && object->Ui()->Interactable();
  }

  // Mostly something that takes the press, sometimes anything at all; a save that can be made
  // is made soon.
  std::string Pick() {
    if (Usable("Boleto/BtnGuardar") && random_.Range(0, 4) == 0) return "Boleto/BtnGuardar";
    std::vector<const std::string*> usable;
    for (const auto& control : controls_)
      if (Usable(control)) usable.push_back(&control);
    if (usable.empty() || random_.Range(0, 10) == 0)
      return controls_[static_cast<std::size_t>(random_.Range(0, int(controls_.size())))];
    return *usable[static_cast<std::size_t>(random_.Range(0, int(usable.size())))];
  }

  void Press(const std::string& control) {
    Boleto& ticket = g_.boleto();
    ApuestasPuntos& puntos = g_.puntos();
    const bool wasOn = ticket.juegoOn;
    const bool paidTicket = !ticket.modo;
    const float charged = puntos.apuesta;
    const int meant = ticket.apuestaAle;
    const float saldo = puntos.Saldo();
    const int pacing = g_.prefs->GetInt("Publicidad");
    const int saved = g_.prefs->GetInt("GuardarBoleto");
    const bool drawOver = ticket.SorteoTerminado();
    SceneObject* object = g_.scene().Find("Canvas/" + control);
    ASSERT_NE(object, nullptr) << control;
    const bool took = object->Ui()->Press();
    presses_ += took;
    SCOPED_TRACE("after pressing " + control);

    float expected = saldo;
    if (wasOn && !ticket.juegoOn) {
      // The ticket is locked by the first ball request: paid once, at its price.
      ++commits_;
      ++commitsTotal_;
      EXPECT_LE(commits_, 1);
      if (paidTicket) {
        EXPECT_EQ(charged, PriceFor(meant));
        expected = saldo - charged;
      }
      EXPECT_EQ(puntos.apuesta, 0.0f);
    }
    const bool bonus =
        control == "BtnCartelPubli" || control == "Boleto/BtnPremioPadre/BtnPublicidad";
    if (bonus && pacing == 2 && g_.prefs->GetInt("Publicidad") == 3) expected += 100.0f;
    // Leaving a finished draw pays its prize if the presentation has not yet.
    const bool restart =
        control == "BtnReinicio" || control == "BtnNuevoJuego" || control == "BtnGameOver";
    if (restart && drawOver && ticket.juegoOn &&
        puntos.Saldo() == expected + static_cast<float>(puntos.premio))
      expected += static_cast<float>(puntos.premio);
    EXPECT_EQ(puntos.Saldo(), expected);
    saldo_ = puntos.Saldo();
    if (control == "Boleto/BtnGuardar" && took) ExpectACompleteSavedTicket();
    if (saved == 1 && g_.prefs->GetInt("GuardarBoleto") == 0) ExpectTheSavedTicketErased();
    CheckState();
  }

  void Frames(int frames) {
    for (int i = 0; i < frames && !::testing::Test::HasFatalFailure(); ++i) {
      // The advertising controller's part: an advert asked for is shown, a cycle that is over
      // is reset.
      Prefs& prefs = *g_.prefs;
      if (prefs.GetInt("Publicidad") == 1) prefs.SetInt("Publicidad", 2);
      if (prefs.GetInt("Publicidad") == 3) prefs.SetInt("Publicidad", 0);
      const int balls = g_.saca().CuentaBolas;
      if (g_.puntos().acierto >= 11) lastWin_ = g_.puntos().acierto;
      g_.driver.Frame();
      const float saldo = g_.puntos().Saldo();
      if (saldo != saldo_) {
        // Only a prize changes the balance between presses, by the table's amount: this
        // result's, or the last winning one's when a restart came during its presentation.
        ApuestasPuntos& puntos = g_.puntos();
        const int matches = puntos.acierto >= 11 ? puntos.acierto : lastWin_;
        EXPECT_GE(matches, 11);
        EXPECT_EQ(saldo - saldo_, static_cast<float>(test::PrizeFor(matches)));
        saldo_ = saldo;
      }
      // No draw without its ticket paid.
      if (balls == 0 && g_.saca().CuentaBolas > 0 && !g_.boleto().modo) {
        EXPECT_EQ(commits_, 1) << "a paid draw began without its ticket paid";
      }
      CheckState();
    }
  }

  void CheckState() {
    Boleto& ticket = g_.boleto();
    ApuestasPuntos& puntos = g_.puntos();
    if (!seenOn_ && ticket.juegoOn) {
      // A new match.
      commits_ = 0;
      savedThisMatch_ = false;
    }
    seenOn_ = ticket.juegoOn;
    ASSERT_GE(puntos.puntos, 0.0f) << "a charge took the balance below zero";
    // What the store holds is what the game holds, with a ticket not yet played unpaid,
    // whenever the store is written.
    const float stored = g_.prefs->GetFloat("Puntos");
    if (stored != stored_) {
      ASSERT_EQ(stored, puntos.Saldo()) << "the stored balance differs from the game's";
      stored_ = stored;
    }
    // The marks.
    ASSERT_LE(ticket.counApuesta, 20);
    ASSERT_LE(ticket.apuestaAle, 20);
    ASSERT_LE(ticket.counApuesta, ticket.apuestaAle);
    if (!savedThisMatch_) {
      ASSERT_EQ(static_cast<int>(g_.MarkedKeys().size()), ticket.counApuesta);
    }
    // The price charged is always the price of the ticket meant.
    if (ticket.modo || !ticket.juegoOn) {
      ASSERT_EQ(puntos.apuesta, 0.0f);
    } else if (!puntos.apuestaOnOff && ticket.apuestaAle > 0) {
      ASSERT_EQ(puntos.apuesta, PriceFor(ticket.apuestaAle));
    }
  }

  void ExpectACompleteSavedTicket() {
    savedThisMatch_ = true;
    ++saves_;
    Prefs& prefs = *g_.prefs;
    EXPECT_EQ(prefs.GetInt("GuardarBoleto"), 1);
    std::vector<int> drawn, marked, matches;
    for (int n = 1; n <= 25; ++n) {
      if (prefs.GetInt("Guardar" + std::to_string(n)) == 1) drawn.push_back(n);
      if (prefs.GetInt("apuesta" + std::to_string(n)) == 1) marked.push_back(n);
      if (prefs.GetInt("aciertos" + std::to_string(n)) == 1) matches.push_back(n);
    }
    EXPECT_EQ(drawn.size(), 15u) << "a saved ticket without its whole draw";
    std::vector<int> both;
    for (int n : marked)
      if (Has(drawn, n)) both.push_back(n);
    EXPECT_EQ(matches, both);
    int sum = 0, odd = 0, even = 0, multiples = 0, primes = 0, fibonacci = 0;
    for (int n : matches) {
      sum += n;
      (n % 2 ? odd : even) += 1;
      multiples += n % 3 == 0;
      primes += Has({2, 3, 5, 7, 11, 13, 17, 19, 23}, n);
      fibonacci += Has({1, 2, 3, 5, 8, 13, 21}, n);
    }
    EXPECT_EQ(prefs.GetInt("ImparCount"), odd);
    EXPECT_EQ(prefs.GetInt("ParCount"), even);
    EXPECT_EQ(prefs.GetInt("MultiCount"), multiples);
    EXPECT_EQ(prefs.GetInt("PrimoCount"), primes);
    EXPECT_EQ(prefs.GetInt("FionaCount"), fibonacci);
    EXPECT_EQ(prefs.GetInt("Total"), sum + odd + even + multiples + primes);
  }

  void ExpectTheSavedTicketErased() {
    Prefs& prefs = *g_.prefs;
    for (int n = 0; n <= 25; ++n)
      for (const char* family : {"Guardar", "apuesta", "aciertos", "Fibona"})
        EXPECT_EQ(prefs.GetInt(family + std::to_string(n)), 0) << family << n;
    EXPECT_EQ(prefs.GetInt("Total"), 0);
  }

  TicketGame g_;
  Random random_;
  std::vector<std::string> controls_;
  float stored_ = 0.0f;
  float saldo_ = 0.0f;
  int lastWin_ = 0;  // the matches of the last winning result seen
  bool seenOn_ = true;
  int commits_ = 0;
  int commitsTotal_ = 0;
  bool savedThisMatch_ = false;
  int presses_ = 0;
  int matchesDrawn_ = 0;
  int saves_ = 0;
};

// Found by the presses below: a restart while a manual request waited for its ball left the
// manual and automatic controls locked in every later match, and no ball could be drawn again.
TEST(NoSoftLock, ARestartWhileAManualRequestWaitsLeavesTheNextMatchDrawable) {
  TicketGame g;
  g.ToTicket();
  g.Toggle();
  ASSERT_TRUE(g.Press("BtnManual"));
  ASSERT_FALSE(g.Button("BtnManual").Interactable());
  g.Restart();  // before any ball came
  g.ToTicket();
  EXPECT_TRUE(g.Button("BtnManual").Interactable());
  EXPECT_TRUE(g.Button("BtnAuto").Interactable());
  EXPECT_EQ(g.Button("BtnManual").Color(), glm::vec4(0, 1, 0, 1));
  g.Toggle();
  g.DrawAll();
  EXPECT_EQ(g.saca().CuentaBolas, 15);
}

class TicketInvariants : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(TicketInvariants, HoldThroughThousandsOfRandomPressesOverSeveralMatches) {
  Chaos chaos(GetParam());
  for (int round = 0; round < 5; ++round) {
    chaos.RandomPresses(600);
    ASSERT_FALSE(HasFatalFailure());
    chaos.DriveToTheFifteenthBall();
    ASSERT_FALSE(HasFatalFailure());
    // What follows the fifteenth ball: statistics, result, save, viewer.
    chaos.RandomPresses(250);
  }
  EXPECT_GE(chaos.Presses(), 1000);
  EXPECT_GE(chaos.MatchesDrawn(), 5);
  EXPECT_GE(chaos.Commits(), 5);
  EXPECT_GE(chaos.Saves(), 1);
  RecordProperty("presses", chaos.Presses());
  RecordProperty("saves", chaos.Saves());
}

INSTANTIATE_TEST_SUITE_P(Seeds, TicketInvariants, ::testing::Values(5u, 17u));

}  // namespace
}  // namespace bombo
