/*
 * Turns raw 64-bit engine output into numbers in a range; each draw advances the one engine, so
 * results depend on the seed and on the order of calls.
 */
#include "core/Random.h"

#include <algorithm>

namespace bombo {

void Random::Seed(std::uint64_t seed) {
  engine_.seed(seed);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Widened first, because b - a can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit =
      std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
  std::uint64_t r;
  // With a span of 10, the top 6 raw values are drawn again, which leaves a multiple of 10.
  do r = engine_();
  while (r >= limit);
  return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::Range(float a, float b) {
  // 24 random bits over [0, 1], both ends included.
  const double unit = static_cast<double>(engine_() >> 40) / static_cast<double>((1u << 24) - 1);
  // Rounding to float could pass an end; min and max keep the bounds in order when a > b.
  return std::clamp(static_cast<float>(a + (static_cast<double>(b) - a) * unit), std::min(a, b),
                    std::max(a, b));
}

}  // namespace bombo
