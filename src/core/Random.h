#pragma once

#include <cstdint>
#include <random>

namespace bombo {

// The game's one random generator. The same seed gives the same numbers on every platform: the
// ranges are made from the generator's raw output, not from the library's distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed);
  // A whole number with a <= r < b; a when the range is empty.
  int Range(int a, int b);
  // A number with a <= r <= b.
  float Range(float a, float b);

 private:
  std::mt19937_64 engine_;
};

}  // namespace bombo
