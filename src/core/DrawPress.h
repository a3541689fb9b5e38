#pragma once

#include <cstdint>
#include <string>

namespace bombo {

// A press of a control that reached the draw machine ("Play", "Manual", "Auto", "AutoOff",
// "Speed", "Turns"), at its fixed step counted from the draw's start: with the draw's seed, what
// decides a draw, so that it can be played again exactly.
struct DrawPress {
  std::uint64_t step = 0;
  std::string control;

  bool operator==(const DrawPress&) const = default;
};

}  // namespace bombo
