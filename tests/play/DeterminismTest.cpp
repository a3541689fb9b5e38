#include <gtest/gtest.h>

#include "JuegoGame.h"
#include "core/DrawCode.h"
#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/headless/HeadlessDriver.h"
#include "play/AutoMatch.h"

namespace bombo {
namespace {

std::vector<int> Draw(std::uint64_t seed) {
  test::JuegoGame g(seed);
  auto result = AutoMatch(g.game, g.driver).Play();
  EXPECT_TRUE(result.finished);
  EXPECT_EQ(result.seed, seed);
  return result.draw;
}

// The same seed and the same presses give the same draw: any draw can be replayed from its seed.
TEST(Determinism, TheSameSeedGivesTheSameDrawAndAnotherSeedAnother) {
  const auto first = Draw(42);
  EXPECT_EQ(first.size(), 15u);
  EXPECT_EQ(Draw(42), first);
  EXPECT_NE(Draw(43), first);
}

struct Pace {
  const char* name;
  double frameSeconds;  // real seconds a frame lasts
  int speed;            // the stored speed level (0: the first start's 2)
};

class FramePace : public ::testing::TestWithParam<Pace> {};

// Frames of 240, 144, 60 and 24 Hz and a stalled window, at every speed level: game time moves by
// whole steps and the automatic player presses at steps, so the draw never changes.
TEST_P(FramePace, NeverChangesTheDraw) {
  static const std::vector<int> reference = Draw(7);
  test::JuegoGame g(7, GetParam().speed);
  HeadlessDriver driver(g.game, GetParam().frameSeconds);
  const auto result = AutoMatch(g.game, driver).Play();
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.draw, reference);
}

INSTANTIATE_TEST_SUITE_P(Rates, FramePace,
                         ::testing::Values(Pace{"hz240_speed1", 1.0 / 240, 1},
                                           Pace{"hz144_speed4", 1.0 / 144, 4},
                                           Pace{"hz60_speed3", 1.0 / 60, 3},
                                           Pace{"hz24_speed2", 1.0 / 24, 2},
                                           Pace{"stalled_speed0", 0.2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The automatic player marks a ticket of fifteen in the free mode: nothing is charged.
TEST(Determinism, TheAutomaticPlayerPlaysARandomTicketOfFifteenForFree) {
  test::JuegoGame g(5);
  const float balance = g.prefs->GetFloat(keys::Puntos);
  const auto result = AutoMatch(g.game, g.driver).Play();
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.ticket.size(), 15u);
  EXPECT_TRUE(g.boleto().modo);
  EXPECT_EQ(g.prefs->GetFloat(keys::Puntos), balance);
  // The final ticket carries the draw's code, which names this draw: seed 5, the ticket played
  // and the presses made.
  UiElement& number = *g.boletoFinal().texSorteo;
  ASSERT_TRUE(g.driver.RunUntil([&] { return !number.Text().empty(); }, 30.0));
  ASSERT_EQ(number.Text().rfind("Sorteo ", 0), 0u) << number.Text();
  std::string why;
  const auto read = DrawCode::Parse(number.Text().substr(7), why);
  ASSERT_TRUE(read) << why;
  EXPECT_FALSE(read->otherPhysics);
  EXPECT_EQ(read->draw.seed, 5u);
  EXPECT_EQ(read->draw.marks, result.ticket);
  EXPECT_EQ(read->draw.presses, g.game.DrawPresses());
}

}  // namespace
}  // namespace bombo
