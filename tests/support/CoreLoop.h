#pragma once

#include "core/GameClock.h"
#include "core/Scheduler.h"
#include "core/Sequence.h"

namespace bombo::test {

// The time-keeping part of a frame, for tests of the core services without a scene: the clock
// advances by one 60 Hz frame, then due calls run, then sequences step.
struct CoreLoop {
  GameClock clock;
  Scheduler scheduler;
  SequenceRunner sequences{clock};

  void Frame(double realSeconds = 1.0 / 60.0) {
    clock.Advance(realSeconds);
    scheduler.RunDue(clock.Now());
    sequences.Step();
  }
  // Runs frames until `game` more game seconds have passed.
  void RunFor(double game) {
    const double end = clock.Now() + game - 1e-9;
    while (clock.Now() < end) Frame();
  }
};

}  // namespace bombo::test
