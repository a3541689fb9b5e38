#include "app/Simulation.h"

#include <gtest/gtest.h>
#include <sched.h>

namespace bombo {
namespace {

// A simulation runs one worker on each CPU it may use (taskset, a container's share), not on
// each the machine has, and never more workers than draws.
TEST(SimulationWorkers, OneOnEachCpuItMayUseAndNoMoreThanItsDraws) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  const auto count = static_cast<unsigned>(CPU_COUNT(&allowed));
  EXPECT_EQ(UsableCpus(), count);
  EXPECT_EQ(SimulationWorkers(1'000'000), count);
  EXPECT_EQ(SimulationWorkers(1), 1u);
  EXPECT_EQ(SimulationWorkers(0), 1u);

  // Held to the first CPU it may use, as `taskset -c N` holds it.
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned held = SimulationWorkers(1'000'000);
  ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_EQ(held, 1u);
}

}  // namespace
}  // namespace bombo
