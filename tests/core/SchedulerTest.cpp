/*
 * Checks when delayed and repeating calls run and how they are cancelled, with everything timed in
 * game time. The fixture sets the clock's scale, then each test schedules calls and moves the loop
 * on by a stretch of time or by single steps. A call is filed under its owner and method, and that
 * same pair cancels it. Recorder's calls write into the fixture's list, while the other tests
 * count runs in local lambdas.
 */
#include "core/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreLoop.h"

namespace bombo {
namespace {

// A stand-in component: records which of its methods ran, at what game time.
struct Recorder {
  test::CoreLoop* loop;
  std::vector<std::pair<std::string, double>>* calls;
  void A() { calls->emplace_back("A", loop->clock.Now()); }
  void B() { calls->emplace_back("B", loop->clock.Now()); }
  // The delay counts from the clock's present time. The lambda holds a bare pointer, so the
  // recorder must outlive the call or have it cancelled.
  void Later(void (Recorder::*method)(), const char* name, double delay) {
    loop->scheduler.Schedule({this, method}, name, loop->clock.Now(), delay,
                             [this, method] { (this->*method)(); });
  }
};

class SchedulerTest : public ::testing::TestWithParam<float> {
 protected:
  SchedulerTest() { loop.clock.SetScale(GetParam()); }
  test::CoreLoop loop;
  std::vector<std::pair<std::string, double>> calls;
  Recorder recorder{&loop, &calls};
};

TEST_P(SchedulerTest, ACallRunsOnceAfterItsDelayInGameTime) {
  recorder.Later(&Recorder::A, "A", 6.0);
  loop.RunFor(5.9);
  EXPECT_TRUE(calls.empty());
  loop.RunFor(0.2);
  ASSERT_EQ(calls.size(), 1u);
  // At the step of its time exactly, whatever the frames were.
  EXPECT_NEAR(calls[0].second, 6.0, 1e-9);
  loop.RunFor(10.0);
  EXPECT_EQ(calls.size(), 1u);
  // Real time taken: 6 game seconds are 6 / scale real seconds.
}

TEST_P(SchedulerTest, CancelRemovesEveryPendingRunOfThatMethodOnly) {
  Recorder other{&loop, &calls};
  recorder.Later(&Recorder::A, "A", 1.0);
  recorder.Later(&Recorder::A, "A", 2.0);
  recorder.Later(&Recorder::B, "B", 1.5);
  other.Later(&Recorder::A, "A", 1.0);
  // B shares the owner and the other recorder shares the method, so a match on only half of the
  // pair would drop one of them too.
  loop.scheduler.Cancel({&recorder, &Recorder::A});
  EXPECT_FALSE(loop.scheduler.IsScheduled({&recorder, &Recorder::A}));
  EXPECT_TRUE(loop.scheduler.IsScheduled({&other, &Recorder::A}));
  loop.RunFor(3.0);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].first, "A");  // the other recorder's
  EXPECT_EQ(calls[1].first, "B");
}

TEST_P(SchedulerTest, CallsDueInOneStepRunInDueOrderThenScheduleOrder) {
  std::vector<std::string> order;
  struct Named {
    void M() {}
  } n1, n2, n3;
  const double now = loop.clock.Now();
  // All three delays are shorter than a 0.02 second step, so one step makes them all due. The
  // latest goes in first, so plain schedule order would fail.
  loop.scheduler.Schedule({&n1, &Named::M}, "late", now, 0.010, [&] { order.push_back("late"); });
  loop.scheduler.Schedule({&n2, &Named::M}, "tie1", now, 0.005, [&] { order.push_back("tie1"); });
  loop.scheduler.Schedule({&n3, &Named::M}, "tie2", now, 0.005, [&] { order.push_back("tie2"); });
  loop.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"tie1", "tie2", "late"}));
}

TEST_P(SchedulerTest, ACallOfADestroyedOwnerNeverRuns) {
  recorder.Later(&Recorder::A, "A", 0.5);
  loop.scheduler.CancelOwner(&recorder);
  loop.RunFor(1.0);
  EXPECT_TRUE(calls.empty());
}

TEST_P(SchedulerTest, ARepeatingCallRunsAtOnceThenEveryPeriod) {
  int runs = 0;
  struct Ad {
    void Tick() {}
  } ad;
  loop.scheduler.ScheduleRepeating({&ad, &Ad::Tick}, "Tick", loop.clock.Now(), 1.0,
                                   [&] { ++runs; });
  loop.Step();
  EXPECT_EQ(runs, 1);
  loop.RunFor(3.05);
  EXPECT_EQ(runs, 4);
  loop.scheduler.Cancel({&ad, &Ad::Tick});
  loop.RunFor(3.0);
  EXPECT_EQ(runs, 4);
}

TEST_P(SchedulerTest, ACallThatCancelsItselfAndSchedulesAgainRunsAgain) {
  int runs = 0;
  struct Self {
    void Again() {}
  } self;
  // It cancels its own pair while running, then schedules a copy of itself with no delay until the
  // third run.
  std::function<void()> again = [&] {
    ++runs;
    loop.scheduler.Cancel({&self, &Self::Again});
    if (runs < 3)
      loop.scheduler.Schedule({&self, &Self::Again}, "Again", loop.clock.Now(), 0.0, again);
  };
  loop.scheduler.Schedule({&self, &Self::Again}, "Again", loop.clock.Now(), 0.0, again);
  loop.Step();
  EXPECT_EQ(runs, 1);  // a call scheduled while calls run waits for the next step
  loop.Step();
  loop.Step();
  EXPECT_EQ(runs, 3);
}

// At 3.0 a 60 Hz frame brings 0.05 game seconds, two and a half steps, yet the expected times stay
// the same.
INSTANTIATE_TEST_SUITE_P(Scales, SchedulerTest, ::testing::Values(1.0f, 3.0f));

}  // namespace
}  // namespace bombo
