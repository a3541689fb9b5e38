#pragma once

namespace bombo {

struct Machine;

// Gives the machine's animators their states: the nozzle's lift and return, and the rack's
// trapdoor.
void BuildMachineAnimations(const Machine& machine);

}  // namespace bombo
