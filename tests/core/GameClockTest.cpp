#include "core/GameClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bombo {
namespace {

struct StepCase {
  float scale;
  int frames;
  int expectedSteps;
};

class GameClockSteps : public ::testing::TestWithParam<StepCase> {};

// One real second at 60 Hz gives scale / 0.02 physics steps.
TEST_P(GameClockSteps, PhysicsStepsFollowTheScale) {
  GameClock clock;
  clock.SetScale(GetParam().scale);
  int steps = 0;
  for (int i = 0; i < GetParam().frames; ++i) {
    const int due = clock.Advance(1.0 / 60.0).steps;
    for (int s = 0; s < due; ++s) clock.Step();
    steps += due;
  }
  EXPECT_EQ(steps, GetParam().expectedSteps);
  EXPECT_EQ(clock.Steps(), static_cast<std::uint64_t>(steps));
  EXPECT_NEAR(clock.Now(), GetParam().frames / 60.0 * GetParam().scale, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Scales, GameClockSteps,
                         ::testing::Values(StepCase{1.0f, 60, 50}, StepCase{1.5f, 60, 75},
                                           StepCase{2.0f, 60, 100}, StepCase{2.5f, 60, 125},
                                           StepCase{3.0f, 60, 150}, StepCase{3.0f, 2, 5}));

// Game time moves only by whole steps: a frame shorter than a step leaves it where it was, and
// what frames bring is kept until it makes a step.
TEST(GameClock, GameTimeMovesOnlyByWholeSteps) {
  GameClock clock;
  EXPECT_EQ(clock.Advance(0.015).steps, 0);
  EXPECT_EQ(clock.Now(), 0.0);
  EXPECT_NEAR(clock.StepFraction(), 0.75, 1e-9);
  EXPECT_EQ(clock.Advance(0.015).steps, 1);
  clock.Step();
  EXPECT_EQ(clock.Now(), GameClock::kFixedStep);
  EXPECT_NEAR(clock.StepFraction(), 0.5, 1e-9);
}

TEST(GameClock, ASlowFrameIsCutShortInsteadOfSpiralling) {
  GameClock clock;
  clock.SetScale(3.0f);
  auto frame = clock.Advance(2.0);  // a two-second stall
  EXPECT_NEAR(frame.delta, 3.0 * GameClock::kMaxFrameRealSeconds, 1e-12);
  EXPECT_LE(frame.steps, 8);
}

TEST(GameClock, ABadScaleIsTakenAsOne) {
  GameClock clock;
  clock.SetScale(std::nanf(""));
  EXPECT_EQ(clock.Scale(), 1.0f);
  clock.SetScale(-2.0f);
  EXPECT_EQ(clock.Scale(), 1.0f);
  clock.SetScale(0.0f);  // a paused game
  EXPECT_EQ(clock.Advance(1.0 / 60.0).steps, 0);
}

}  // namespace
}  // namespace bombo
