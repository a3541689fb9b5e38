#include <gtest/gtest.h>

#include "JuegoGame.h"
#include "scenes/AutoMatch.h"

namespace bombo {
namespace {

std::vector<int> Draw(std::uint64_t seed) {
  test::JuegoGame g(seed);
  auto result = AutoMatch(g.game, g.driver).Play();
  EXPECT_TRUE(result.finished);
  return result.draw;
}

// The same seed and the same presses give the same draw: any draw can be replayed from its seed.
TEST(Determinism, TheSameSeedGivesTheSameDrawAndAnotherSeedAnother) {
  const auto first = Draw(42);
  EXPECT_EQ(first.size(), 15u);
  EXPECT_EQ(Draw(42), first);
  EXPECT_NE(Draw(43), first);
}

}  // namespace
}  // namespace bombo
