#include <gtest/gtest.h>

#include <set>

#include "JuegoGame.h"
#include "scenes/AutoMatch.h"

namespace bombo {
namespace {

// Seeded automatic matches across the speed levels and turns settings: each must draw fifteen
// distinct numbers, every released ball must reach the rack, no ball may leave the world, and
// the whole match must fit in a bound of game time.
constexpr double kMatchBound = 400.0;  // game seconds from Play to the fifteenth ball racked

struct SoakCase {
  int speed;  // the speed level 0 to 4, set with the speed button
  int turns;
  friend void PrintTo(const SoakCase& c, std::ostream* out) {
    *out << "speed " << c.speed << ", turns " << c.turns;
  }
};

class Soak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(Soak, EveryMatchDrawsFifteenDistinctBallsIntoTheRack) {
  for (std::uint64_t seed = 1; seed <= 2; ++seed) {
    test::JuegoGame g(seed * 7919 + GetParam().speed * 31 + GetParam().turns, 0, GetParam().turns);
    while (g.prefs->GetInt("SpeedJuego") != GetParam().speed) g.Press("BtnSpeed");
    auto result = AutoMatch(g.game, g.driver).Play(kMatchBound);
    ASSERT_TRUE(result.finished) << "seed " << seed << ": " << result.draw.size() << " balls drawn";
    EXPECT_EQ(std::set<int>(result.draw.begin(), result.draw.end()).size(), 15u);
    EXPECT_EQ(g.Racked(), 15);
    for (SceneObject* ball : g.scene().FindAllWithTag("bola")) {
      const glm::vec3 p = ball->Position();
      EXPECT_LT(glm::length(p), medidas::kDrumRadius + 0.05f)
          << "ball " << ball->Name() << " outside the drum";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, Soak,
                         ::testing::Values(SoakCase{0, 0}, SoakCase{1, 0}, SoakCase{2, 0},
                                           SoakCase{3, 0}, SoakCase{4, 0}, SoakCase{2, 1},
                                           SoakCase{4, 10}),
                         [](const auto& info) {
                           return "speed" + std::to_string(info.param.speed) + "_turns" +
                                  std::to_string(info.param.turns);
                         });

}  // namespace
}  // namespace bombo
