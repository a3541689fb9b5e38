/*
 * Checks integer and float ranges and seeding of the random generator by drawing many numbers from
 * fixed seeds, so each run sees the same draws.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace bombo {
namespace {

TEST(Random, IntRangeExcludesItsTopAndReachesEveryValue) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    int r = random.Range(1, 26);
    ASSERT_GE(r, 1);
    ASSERT_LT(r, 26);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 25u);
  EXPECT_EQ(random.Range(4, 4), 4);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, FloatRangeIncludesBothEnds) {
  Random random(7);
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 200000; ++i) {
    float r = random.Range(0.1f, 0.9f);
    ASSERT_GE(r, 0.1f);
    ASSERT_LE(r, 0.9f);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  // An even spread puts about 25 of the 200000 draws within 0.0001 of each end.
  EXPECT_LT(lo, 0.1001f);
  EXPECT_GT(hi, 0.8999f);
  EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, TheSameSeedGivesTheSameNumbers) {
  Random a(42), b(42), c(43);
  std::vector<int> ra, rb, rc;
  for (int i = 0; i < 100; ++i) {
    ra.push_back(a.Range(0, 1000));
    rb.push_back(b.Range(0, 1000));
    rc.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(ra, rb);
  EXPECT_NE(ra, rc);
}

}  // namespace
}  // namespace bombo
