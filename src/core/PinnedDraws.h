#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bombo {

// The pinned draws: a few seeds whose automatic draws are written down in src/core/pinned-draws.tsv
// with their fifteen numbers and a hash of every body's pose after each of their first steps.
// The desktop's suite and the browser's play them and compare (PinnedDrawCheck): a library,
// compiler or flag that moves one bit of the physics fails both, naming the first step that
// differs. The table's own hash is the physics' fingerprint, kept with every draw: a draw kept
// under another fingerprint was drawn by other physics, and cannot be played again here.
//
// Changing the table is deliberate: done with `bombo_draw_trace --pin`, and with the fairness
// measured again, since every draw changes with it.
class PinnedDraws {
 public:
  // The steps each pin's trace covers: 20 game seconds, from the press of Play through the
  // loading, the stirring hold and the first balls' pull.
  static constexpr int kSteps = 1000;

  struct Pin {
    std::uint64_t seed = 0;
    int turns = 0;             // the paddle turns setting the draw is played at
    std::uint64_t poses = 0;   // the hash of every body's pose after kSteps steps
    std::string trace;         // one hex digit a step: the low four bits of that step's hash
    std::vector<int> numbers;  // the fifteen, in the order they came out
  };

  // The table, parsed.
  static const std::vector<Pin>& Table();
  // The physics' fingerprint: the table's hash, 16 hex digits.
  static const std::string& Fingerprint();
  // The table's lines: "seed turns poses trace numbers…", tab-separated.
  static std::string Line(const Pin& pin);
  // FNV-1a, 64 bits: the poses' and the table's hash.
  static std::uint64_t Hash(std::string_view bytes, std::uint64_t hash = kHashStart);
  static constexpr std::uint64_t kHashStart = 14695981039346656037ull;

 private:
  static std::vector<Pin> Parse(std::string_view text);
};

}  // namespace bombo
