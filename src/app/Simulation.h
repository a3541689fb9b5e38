#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace bombo {

class MixingMeter;

// Many automatic draws of the game scene, each decided by the physics from its own seed, played
// on every core it may use; and the statistics that tell whether the machine is fair.
struct SimulationOptions {
  long draws = 1;
  std::uint64_t seed = 1;
  std::optional<int> speed;    // the speed level stored before each draw
  std::optional<int> turns;    // the turns setting stored before each draw
  int restarts = 0;            // matches restarted on the same machine before each draw
  bool list = false;           // print every draw with its seed
  bool progress = false;       // show progress on stderr
  std::filesystem::path csv;   // write the per-number table here (none: not written)
  std::filesystem::path plot;  // draw the fairness picture here, .svg or .png (none: not drawn)
};

// Runs the draws and prints the table; returns the process's exit code.
int RunSimulation(const SimulationOptions& options);

// The CPUs this process may run on: those its affinity allows (taskset, a container's share),
// which may be fewer than the machine has.
unsigned UsableCpus();
// The workers a simulation of `draws` draws runs: one on each usable CPU, and no more than draws.
unsigned SimulationWorkers(long draws);

// The draw of one seed, as the game plays it (empty when the match did not finish).
// With `mixing`, adds the stirring of the balls in the drum to it. With `restarts`, the draw is
// the one a game of that seed begins after as many restarts, each of a match left partway (after
// 0 to 15 balls, by the seed); `number` then receives that draw's own number.
std::vector<int> SimulateDraw(std::uint64_t seed, std::optional<int> speed,
                              std::optional<int> turns, MixingMeter* mixing = nullptr,
                              int restarts = 0, std::uint64_t* number = nullptr);

}  // namespace bombo
