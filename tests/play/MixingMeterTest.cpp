#include "play/MixingMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "JuegoGame.h"
#include "TestGame.h"
#include "drum/RotarPalas.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneObject.h"
#include "play/AutoMatch.h"
#include "scenes/Measures.h"

namespace bombo {
namespace {

namespace m = measures;

// Twenty-five loose balls in the drum, named by their numbers as the game's are.
struct LooseBalls : test::TestGame {
  LooseBalls() {
    Load([this](Scene& scene) {
      set = &scene.Create("Bolas");
      for (int n = 1; n <= 25; ++n) {
        SceneObject& ball = scene.Create(std::to_string(n), set);
        ball.SetTag("bola");
        BodyDesc desc;
        desc.shape = ColliderShape::Sphere(m::kBallRadius);
        desc.mass = 1.0f;
        ball.AddBody(desc);
        balls.push_back(&ball);
      }
    });
  }
  // Places ball number `order[i]` at the i-th place of a column up the drum's middle.
  void Stack(const std::vector<int>& order) {
    for (std::size_t i = 0; i < order.size(); ++i) {
      const float y = -m::kDrumRadius * 0.9f + static_cast<float>(i) * m::kDrumRadius * 0.07f;
      const float x = (static_cast<float>(i % 5) - 2.0f) * m::kDrumRadius * 0.1f;
      balls[static_cast<std::size_t>(order[i] - 1)]->SetPosition({x, y, 0.0f});
    }
  }
  SceneObject* set = nullptr;
  std::vector<SceneObject*> balls;
};

std::vector<int> InOrder() {
  std::vector<int> order(25);
  std::iota(order.begin(), order.end(), 1);
  return order;
}

// A drum that carries its balls round without mixing them keeps them in their loading order:
// however fast they go, nothing is forgotten.
TEST(MixingMeter, BallsKeptInTheirLoadingOrderAreNeverForgotten) {
  LooseBalls balls;
  balls.Stack(InOrder());
  MixingMeter meter;
  for (double t = 0.0; t < MixingMeter::kOrderHorizon; t += 0.05) meter.SampleOrder(*balls.set, t);
  // Ten balls share each level: their ranks tie, so the correlation stays short of 1.
  EXPECT_GT(meter.Correlation(MixingMeter::kLevelHeight, 10.0), 0.9);
  EXPECT_FALSE(meter.OrderForgottenAfter().has_value());
}

// Kept for five seconds, then shuffled at every sample: forgotten from the first shuffled bin on.
TEST(MixingMeter, TheOrderIsForgottenFromWhenThePlacesNoLongerFollowIt) {
  LooseBalls balls;
  std::mt19937 random(7);
  MixingMeter meter;
  for (double t = 0.0; t < MixingMeter::kOrderHorizon; t += 0.002) {
    std::vector<int> order = InOrder();
    if (t >= 5.0) std::shuffle(order.begin(), order.end(), random);
    balls.Stack(order);
    meter.SampleOrder(*balls.set, t);
  }
  ASSERT_TRUE(meter.OrderForgottenAfter().has_value());
  EXPECT_NEAR(*meter.OrderForgottenAfter(), 5.0, MixingMeter::kBin);
  // Balls out of the drum (still in the tubes) have no place in it.
  for (SceneObject* ball : balls.balls) ball->SetPosition({0.0f, m::kDrumRadius * 2.0f, 0.0f});
  MixingMeter outside;
  outside.SampleOrder(*balls.set, 1.0);
  EXPECT_EQ(outside.Correlation(MixingMeter::kLevelHeight, 1.0), 0.0);
  EXPECT_FALSE(outside.OrderForgottenAfter().has_value());
}

// Late in the turns mode only the longest draws still stir, with few balls left: a mean over so
// few draws wanders, and says nothing of the order the others forgot.
TEST(MixingMeter, StirringThatFewDrawsReachDoesNotCount) {
  LooseBalls balls;
  std::mt19937 random(3);
  MixingMeter all;
  for (int draw = 0; draw < 4; ++draw) {
    MixingMeter one;
    // Every draw forgets from the start; one of the four stirs on, in its loading order.
    const double until = draw == 0 ? 20.0 : 10.0;
    for (double t = 0.0; t < until; t += 0.01) {
      std::vector<int> order = InOrder();
      if (t < 10.0) std::shuffle(order.begin(), order.end(), random);
      balls.Stack(order);
      one.SampleOrder(*balls.set, t);
    }
    all.Add(one);
  }
  ASSERT_TRUE(all.OrderForgottenAfter().has_value());
  EXPECT_LT(*all.OrderForgottenAfter(), 1.0);
  EXPECT_GT(all.Correlation(MixingMeter::kLevelHeight, 15.0), 0.9);  // the one draw's own order
}

// The real drum: the balls fall in tube by tube, so at first their places follow the tubes they
// stood in; the paddles lose that well before the first opening's hold is over, with turns or
// without. Twenty draws: each bin's mean wanders by some hundredths (with twelve, by enough to
// touch the bar: 0.102 at the hold's last second, where 2,000 draws of --simulate forget the
// order seconds before it).
class RealDrum : public ::testing::TestWithParam<int> {};

TEST_P(RealDrum, ForgetsTheLoadingOrderBeforeTheFirstOpening) {
  MixingMeter mixing;
  constexpr int kDraws = 20;
  for (std::uint64_t seed = 1; seed <= kDraws; ++seed) {
    test::JuegoGame g(seed, 0, GetParam());
    // Played to its first opening: the stirring measured below all comes before it.
    AutoMatch match(g.game, g.driver);
    g.Until([&] { return match.Outcome().mixing.FirstOpenings() > 0; }, 600.0, "the first opening");
    mixing.Add(match.Outcome().mixing);
  }
  auto strongest = [&](double from, double to) {
    double most = 0.0;
    for (double t = from; t < to; t += MixingMeter::kBin)
      for (auto pair :
           {MixingMeter::kLevelHeight, MixingMeter::kColumnAngle, MixingMeter::kRowDepth})
        most = std::max(most, std::abs(mixing.Correlation(pair, t)));
    return most;
  };
  EXPECT_GT(strongest(0.0, 1.0), 0.5);
  EXPECT_LT(strongest(RotarPalas::kMezclaInicial - 1.0, RotarPalas::kMezclaInicial),
            MixingMeter::kForgotten);
  EXPECT_EQ(mixing.FirstOpenings(), kDraws);
  EXPECT_GE(mixing.LeastFirstOpening(), RotarPalas::kMezclaInicial);
}

INSTANTIATE_TEST_SUITE_P(Turns, RealDrum, ::testing::Values(0, 1, 10));

}  // namespace
}  // namespace bombo
