#include "core/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreLoop.h"

namespace bombo {
namespace {

// A stand-in component with sequences of its own.
struct Lid {
  test::CoreLoop* loop;
  std::vector<std::pair<std::string, double>> steps;

  SequenceContext SequenceContextFor() { return {&loop->sequences, this}; }
  void Mark(const char* what) { steps.emplace_back(what, loop->clock.Now()); }

  Sequence Open() {
    Mark("first");
    co_await Wait(0.3f);
    Mark("second");
    co_await Wait(1.0f);
    Mark("third");
  }
  Sequence StopsItself() {
    Mark("before");
    loop->sequences.StopOwner(this);
    Mark("rest of the step");
    co_await Wait(0.1f);
    Mark("never");
  }
  Sequence EveryFrame(int frames) {
    for (int i = 0; i < frames; ++i) {
      Mark("frame");
      co_await NextStep();
    }
  }
};

class SequenceTest : public ::testing::TestWithParam<float> {
 protected:
  SequenceTest() { loop.clock.SetScale(GetParam()); }
  test::CoreLoop loop;
  Lid lid{&loop, {}};
};

TEST_P(SequenceTest, TheFirstStepRunsAtOnceAndWaitsFollowGameTime) {
  auto sequence = lid.Open();
  ASSERT_EQ(lid.steps.size(), 1u);  // inside the call that started it
  EXPECT_TRUE(sequence.Running());
  loop.RunFor(0.24);
  EXPECT_EQ(lid.steps.size(), 1u);
  loop.RunFor(0.1);
  ASSERT_EQ(lid.steps.size(), 2u);
  // Each wait ends at the step of its time exactly, whatever the frames were.
  EXPECT_NEAR(lid.steps[1].second, 0.3, 1e-9);
  loop.RunFor(1.1);
  ASSERT_EQ(lid.steps.size(), 3u);
  EXPECT_NEAR(lid.steps[2].second - lid.steps[1].second, 1.0, 1e-9);
  loop.Step();
  EXPECT_FALSE(sequence.Running());
  EXPECT_EQ(loop.sequences.Count(), 0u);
}

TEST_P(SequenceTest, StoppingTheOwnerEndsItsSequences) {
  auto sequence = lid.Open();
  loop.RunFor(0.4);
  loop.sequences.StopOwner(&lid);  // as when the lid's object is hidden or destroyed
  EXPECT_FALSE(sequence.Running());
  loop.RunFor(2.0);
  EXPECT_EQ(lid.steps.size(), 2u);
  EXPECT_EQ(loop.sequences.Count(), 0u);
}

TEST_P(SequenceTest, ASequenceThatStopsItsOwnerFinishesOnlyItsCurrentStep) {
  lid.StopsItself();
  loop.RunFor(1.0);
  ASSERT_EQ(lid.steps.size(), 2u);
  EXPECT_EQ(lid.steps[1].first, "rest of the step");
  EXPECT_EQ(loop.sequences.Count(), 0u);
}

TEST_P(SequenceTest, StopOnOneSequenceLeavesTheOthers) {
  auto first = lid.Open();
  auto second = lid.Open();
  first.Stop();
  loop.RunFor(2.0);
  EXPECT_FALSE(first.Running());
  EXPECT_TRUE(second.Running() == false);
  EXPECT_EQ(lid.steps.size(), 4u);  // two first steps, then the second sequence's two more
}

TEST_P(SequenceTest, NextStepResumesOnceAStep) {
  lid.EveryFrame(3);
  EXPECT_EQ(lid.steps.size(), 1u);
  loop.Step();  // the step that started it: no resume
  EXPECT_EQ(lid.steps.size(), 1u);
  loop.Step();
  EXPECT_EQ(lid.steps.size(), 2u);
  for (int i = 0; i < 4; ++i) loop.Step();
  EXPECT_EQ(lid.steps.size(), 3u);
  EXPECT_EQ(loop.sequences.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Scales, SequenceTest, ::testing::Values(1.0f, 3.0f));

}  // namespace
}  // namespace bombo
