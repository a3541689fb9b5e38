#pragma once

#include "core/GameClock.h"
#include "core/Scheduler.h"
#include "core/Sequence.h"

namespace bombo::test {

// The time-keeping part of a frame, for tests of the core services without a scene: the clock
// takes in one 60 Hz frame, and at each fixed step due then, due calls run and sequences step.
struct CoreLoop {
  GameClock clock;
  Scheduler scheduler;
  SequenceRunner sequences{clock};

  void Frame(double realSeconds = 1.0 / 60.0) {
    const int steps = clock.Advance(realSeconds).steps;
    for (int i = 0; i < steps; ++i) Step();
  }
  // One fixed step of game time.
  void Step() {
    clock.Step();
    scheduler.RunDue(clock.Now() + GameClock::kSameInstant);
    sequences.Step();
  }
  // Runs frames until `game` more game seconds have passed.
  void RunFor(double game) {
    const double end = clock.Now() + game - 1e-9;
    while (clock.Now() < end) Frame();
  }
};

}  // namespace bombo::test
