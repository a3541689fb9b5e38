#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bombo {

// A press of a control that reached the draw machine, at its fixed step counted from the draw's
// start: with the draw's seed, what decides a draw, so that it can be played again exactly.
struct DrawPress {
  std::uint64_t step = 0;
  std::string control;  // one of the names below

  bool operator==(const DrawPress&) const = default;
};

// The names the draw machine's controls are kept under: part of the save format, since the
// history keeps every draw's presses by them.
namespace presses {
inline constexpr std::string_view kPlay = "Play";
inline constexpr std::string_view kManual = "Manual";
inline constexpr std::string_view kAuto = "Auto";
inline constexpr std::string_view kAutoOff = "AutoOff";
inline constexpr std::string_view kSpeed = "Speed";
inline constexpr std::string_view kTurns = "Turns";
}  // namespace presses

}  // namespace bombo
