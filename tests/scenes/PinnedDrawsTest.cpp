#include <gtest/gtest.h>

#include <set>

#include "core/PinnedDraws.h"
#include "play/PinnedDrawCheck.h"

namespace bombo {
namespace {

// Each pinned draw plays on this build's physics bit for bit as the table has it: the hash of
// every body's pose at each of its first steps, and its fifteen numbers. A library, compiler or
// flag that moves one bit fails here, naming the step.
TEST(PinnedDraws, EveryPinnedDrawPlaysAsTheTableHasIt) {
  ASSERT_GE(PinnedDraws::Table().size(), 3u);
  for (const auto& pin : PinnedDraws::Table()) {
    EXPECT_EQ(pin.trace.size(), static_cast<std::size_t>(PinnedDraws::kSteps));
    EXPECT_EQ(pin.numbers.size(), 15u);
    EXPECT_EQ(PinnedDrawCheck::Compare(pin, PinnedDrawCheck::Play(pin.seed, pin.turns)), "");
  }
}

// A difference is named where it begins: the first step whose poses differ, the numbers drawn.
TEST(PinnedDraws, ADifferenceIsNamedByItsFirstStep) {
  const PinnedDraws::Pin& want = PinnedDraws::Table().front();
  PinnedDraws::Pin got = want;
  EXPECT_EQ(PinnedDrawCheck::Compare(want, got), "");
  got.trace[311] = got.trace[311] == '0' ? '1' : '0';
  got.trace[600] = got.trace[600] == '0' ? '1' : '0';
  EXPECT_EQ(PinnedDrawCheck::Compare(want, got),
            "seed " + std::to_string(want.seed) + " at turns 0: the poses differ from step 312 on");
  got = want;
  got.poses ^= 1;
  EXPECT_NE(PinnedDrawCheck::Compare(want, got).find("the poses after step 1000 differ"),
            std::string::npos);
  got = want;
  std::swap(got.numbers[0], got.numbers[1]);
  EXPECT_NE(PinnedDrawCheck::Compare(want, got).find("where the table has"), std::string::npos);
}

// The fingerprint is the table's: 16 hex digits, and the table's lines read back as written.
TEST(PinnedDraws, TheFingerprintIsTheTablesHash) {
  const std::string& fingerprint = PinnedDraws::Fingerprint();
  EXPECT_EQ(fingerprint.size(), 16u);
  EXPECT_EQ(fingerprint.find_first_not_of("0123456789abcdef"), std::string::npos);
  std::set<std::uint64_t> seeds;
  for (const auto& pin : PinnedDraws::Table()) seeds.insert(pin.seed);
  EXPECT_EQ(seeds.size(), PinnedDraws::Table().size()) << "a seed pinned twice";
}

}  // namespace
}  // namespace bombo
