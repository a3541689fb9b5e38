#pragma once

namespace bombo {

struct CameraRig;
struct Machine;
struct MatchInterface;

// Links the game scene's components to one another and to the objects they drive, one function
// for each component. The builders fill in only what a component is made of (the lids, the
// strip's places, the history's lines); every link between the parts is made here.
void WireJuego(const Machine& machine, const CameraRig& camera, const MatchInterface& ui);

}  // namespace bombo
