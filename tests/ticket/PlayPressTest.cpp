/*
 * Presses BtnJugar on paid and free tickets and checks what follows: a warning that hides by
 * itself, a slide of the ticket from the centre to its parked place, or both. The mode and the
 * number of marks decide the answer, so both are set before the press. The tests read the outcome
 * from the animator's aviso flag and from mover, which stays true until the ticket has arrived.
 * The slide is also stepped at several frame lengths, down to its last frame.
 */
#include <gtest/gtest.h>

#include "TicketGame.h"
#include "platform/scene/VectorMath.h"

namespace bombo {
namespace {

using test::TicketGame;
using test::WithStored;

// Reads the animator's flag, which is already set when the press returns; the Cartel object itself
// is checked two frames later.
bool Warning(TicketGame& g) {
  return g.Object("Canvas/Boleto/Aviso").Anim()->GetBool("aviso");
}
std::string WarningText(TicketGame& g) {
  return g.Text("Canvas/Boleto/Aviso/Cartel/Text").Text();
}

struct WarningCase {
  int language;
  bool freeMode;
  const char* text;
};

class PlayWarning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(PlayWarning, IsWrittenInTheStoredLanguageAndHidesAfterASecondAndAHalf) {
  const WarningCase& c = GetParam();
  TicketGame g(WithStored([&](Prefs& prefs) { prefs.SetInt("IdiomaSelec", c.language); }));
  g.ToTicket();
  // The free ticket stays empty because a single mark already makes it playable; the paid one gets
  // one mark, 14 short of its minimum.
  if (c.freeMode) g.Toggle();
  if (!c.freeMode) g.Tap(4);  // too few numbers
  const double pressed = g.game.Clock().Now();
  ASSERT_TRUE(g.PressTicket("BtnJugar"));
  EXPECT_TRUE(Warning(g));
  EXPECT_EQ(WarningText(g), c.text);
  g.driver.RunFrames(2);
  EXPECT_TRUE(g.Object("Canvas/Boleto/Aviso/Cartel").ActiveSelf());
  g.Until([&] { return !Warning(g); }, 3.0, "the warning to go");
  // Timed on the game's clock from just before the press. The wait above allows 3 s, so a warning
  // that hides after 2 s fails here with its measured time.
  EXPECT_NEAR(g.game.Clock().Now() - pressed, 1.5, 0.05);
  g.driver.RunFrames(2);
  EXPECT_FALSE(g.Object("Canvas/Boleto/Aviso/Cartel").ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayWarning,
                         ::testing::Values(WarningCase{0, false, "Minimo\n Apuestas 15"},
                                           WarningCase{1, false, "Minimum\n Bets 15"},
                                           WarningCase{2, false, "Paris\n Minimum 15"},
                                           WarningCase{3, false, "Apostas\n Mínimas 15"},
                                           WarningCase{0, true, "Minimo\n Apuestas 1"},
                                           WarningCase{1, true, "Minimum\n Bets 1"},
                                           WarningCase{2, true, "Paris\n Minimum 1"},
                                           WarningCase{3, true, "Apostas\n Mínimas 1"}),
                         [](const auto& info) {
                           return std::string(info.param.freeMode ? "free" : "paid") +
                                  std::to_string(info.param.language);
                         });

// The captions of such a store are Spanish; the warning was left blank.
TEST(PlayPress, ALanguageIndexOutOfRangeShowsTheSpanishWarning) {
  // The languages are 0 to 3, so these are one below the range, the first above it and one further
  // off.
  for (int stored : {-1, 4, 9}) {
    TicketGame g(WithStored([stored](Prefs& prefs) { prefs.SetInt("IdiomaSelec", stored); }));
    g.ToTicket();
    g.PressTicket("BtnJugar");
    EXPECT_TRUE(Warning(g)) << stored;
    EXPECT_EQ(WarningText(g), "Minimo\n Apuestas 15") << stored;
    // Outlasts the 1.5 s of the first warning, so the second text belongs to a warning of its own.
    g.driver.RunFor(2.0);
    g.Toggle();
    g.PressTicket("BtnJugar");
    EXPECT_EQ(WarningText(g), "Minimo\n Apuestas 1") << stored;
  }
}

// slides and warns are not opposites: a paid ticket of 5 or 14 marks does both, an empty one only
// warns, and one that reaches its minimum only slides.
struct PressCase {
  const char* name;
  bool freeMode;
  int marks;
  bool slides;
  bool warns;
};

class PlayPressCase : public ::testing::TestWithParam<PressCase> {};

TEST_P(PlayPressCase, SlidesTheTicketAwayOrWarns) {
  const PressCase& c = GetParam();
  TicketGame g;
  g.ToTicket();
  if (c.freeMode) g.Toggle();
  // Marking already charges the balance in memory: 15 marks leave 997.5 and 17 leave 660, while
  // the stored balance must still read 1000 after the press.
  for (int n = 1; n <= c.marks; ++n) g.Tap(n);
  // Drops what the toggle and the taps logged, so that "ModoLibre True" can only come from the
  // press.
  g.log.ClearCaptured();
  g.PressTicket("BtnJugar");
  EXPECT_EQ(g.boleto().mover, c.slides);
  EXPECT_EQ(Warning(g), c.warns);
  EXPECT_EQ(g.Object("Canvas/Boleto/BtnJugar").ActiveSelf(), !c.slides);
  EXPECT_EQ(g.Object("Canvas/Boleto/BtnAlePadre/BtnModo").ActiveSelf(), !c.slides);
  EXPECT_EQ(g.log.Contains("ModoLibre True"), c.freeMode && c.slides);
  // The press neither stores the balance nor starts the draw.
  EXPECT_EQ(g.Stored(), 1000.0f);
  EXPECT_FALSE(g.Object("SacaBola").ColliderEnabled());
}

INSTANTIATE_TEST_SUITE_P(Tickets, PlayPressCase,
                         ::testing::Values(PressCase{"paidEmpty", false, 0, false, true},
                                           PressCase{"paidFive", false, 5, true, true},
                                           PressCase{"paidFourteen", false, 14, true, true},
                                           PressCase{"paidFifteen", false, 15, true, false},
                                           PressCase{"paidSeventeen", false, 17, true, false},
                                           PressCase{"freeEmpty", true, 0, false, true},
                                           PressCase{"freeOne", true, 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayPress, NothingMovesWhileARandomTicketIsFilledIn) {
  TicketGame g;
  g.ToTicket();
  g.Random(15);
  g.driver.RunFor(0.5);
  // A finished ticket of 15 would slide, so the press has to fall inside the fill.
  ASSERT_LT(g.boleto().counApuesta, 15);
  g.PressTicket("BtnJugar");
  EXPECT_FALSE(g.boleto().mover);
  EXPECT_TRUE(g.Object("Canvas/Boleto/BtnJugar").ActiveSelf());
}

// The slide shrinks the ticket a step per frame while it moves by a distance per second: on a
// fast display the scale used to pass zero before the ticket arrived.
class SlideAt : public ::testing::TestWithParam<int> {};

TEST_P(SlideAt, NeverShrinksTheTicketBelowItsParkedSizeAndEndsOnItsPlace) {
  const double frame = 1.0 / GetParam();
  TicketGame g;
  g.ToTicket();
  for (int n = 1; n <= 15; ++n) g.Tap(n);
  SceneObject& ticket = g.Object("Canvas/Boleto");
  EXPECT_EQ(ticket.LocalScale(), Boleto::kEscalaCentro);
  EXPECT_TRUE(g.Object("Canvas/Boleto/Fondo").ActiveSelf());
  g.PressTicket("BtnJugar");
  int frames = 0;
  // Frames are stepped by hand to fix their length. The cap ends a slide that never arrives, after
  // about 417 s of game time at 240 frames per second.
  while (g.boleto().mover && frames < 100000) {
    g.game.Frame(frame);
    ++frames;
    ASSERT_GE(ticket.LocalScale(), Boleto::kEscalaAparcado) << "frame " << frames;
  }
  EXPECT_FALSE(g.boleto().mover);
  EXPECT_TRUE(SamePoint(ticket.Position(), g.Object("Canvas/TargetIzq").Position()));
  EXPECT_EQ(ticket.LocalScale(), Boleto::kEscalaAparcado);
  EXPECT_FALSE(g.Object("Canvas/Boleto/Fondo").ActiveSelf());
  // escala is back at the centre's size while the parked ticket itself stays small.
  EXPECT_EQ(g.boleto().escala, Boleto::kEscalaCentro);
}

// A step taken once per frame comes eight times as often in a second at 240 as at 30, so the high
// rates are the ones that strain the lower size limit.
INSTANTIATE_TEST_SUITE_P(FrameRates, SlideAt, ::testing::Values(30, 60, 144, 240));

}  // namespace
}  // namespace bombo
