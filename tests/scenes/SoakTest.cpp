#include <gtest/gtest.h>

#include <set>

#include "BallChecks.h"
#include "JuegoGame.h"
#include "platform/physics/PhysicsBody.h"
#include "play/AutoMatch.h"

namespace bombo {
namespace {

// Seeded automatic matches across the speed levels and turns settings: each must draw fifteen
// distinct numbers, every released ball must reach the rack, no ball may leave the drum or sink
// into a blade while it tumbles, and the whole match must fit in a bound of game time.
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
    // The balls are watched every frame as they tumble, from the loading to the last ball.
    const SceneObject& ballSet = *g.scene().FindWithTag("bolaPadre");
    int faults = 0;
    auto result = AutoMatch(g.game, g.driver).Play(kMatchBound, [&] {
      test::ExpectBallsInside(g, ballSet, test::kInTheOpen, faults);
    });
    ASSERT_TRUE(result.finished) << "seed " << seed << ": " << result.draw.size() << " balls drawn";
    EXPECT_EQ(std::set<int>(result.draw.begin(), result.draw.end()).size(), 15u);
    EXPECT_EQ(g.Racked(), 15);
    // Turned to the camera, the racked balls lie still and sleep.
    g.driver.RunFor(8.0);
    for (SceneObject* ball : g.scene().FindAllWithTag("bolaOff"))
      EXPECT_TRUE(ball->Body()->Sleeping()) << "racked ball " << ball->Name() << " awake";
    for (SceneObject* ball : g.scene().FindAllWithTag("bola")) {
      const glm::vec3 p = ball->Position();
      EXPECT_LT(glm::length(p), measures::kDrumRadius + 0.05f)
          << "ball " << ball->Name() << " outside the drum";
    }
  }
}

std::vector<SoakCase> EverySetting() {
  std::vector<SoakCase> cases;
  for (int turns : {0, 1, 10})
    for (int speed = 0; speed <= 4; ++speed) cases.push_back({speed, turns});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Settings, Soak, ::testing::ValuesIn(EverySetting()), [](const auto& info) {
  return "speed" + std::to_string(info.param.speed) + "_turns" + std::to_string(info.param.turns);
});

}  // namespace
}  // namespace bombo
