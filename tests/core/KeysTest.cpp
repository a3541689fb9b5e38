/*
 * Pins the stored key names and the checks on values read under them. The schema tests walk
 * AllKeys and AllFamilies, so a key added to either list is covered without a change here.
 */
#include "core/Keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/Log.h"
#include "core/Prefs.h"

namespace bombo {
namespace {

TEST(Keys, NumberedKeysAreThePrefixAndTheNumber) {
  EXPECT_EQ(keys::preApuesta(7), "preApuesta7");
  EXPECT_EQ(keys::Guardar(25), "Guardar25");
  EXPECT_EQ(keys::PreFibona(0), "PreFibona0");
  EXPECT_EQ(keys::PreGuardar(26), "PreGuardar26");
}

TEST(Keys, ABallNumberIsANameOfOneTo25WrittenWhole) {
  EXPECT_EQ(keys::BallNumber("1"), 1);
  EXPECT_EQ(keys::BallNumber("25"), 25);
  // Zero is no ball, so it can stand for "not a ball number"; a sign, a space or trailing text
  // refuses the whole name.
  for (const char* name : {"0", "26", "-3", "7x", " 7", "", "bolaPadre"})
    EXPECT_EQ(keys::BallNumber(name), 0) << name;
}

// Neighbouring families differ only in case; no two keys of the schema may ever collide.
TEST(Keys, EveryKeyOfTheSchemaIsDistinct) {
  std::set<std::string> all;
  // Counts each name generated, while the set drops repeats: two equal names leave the set one
  // short of the count.
  std::size_t count = 0;
  for (const auto& key : keys::AllKeys()) {
    all.emplace(key.name);
    ++count;
  }
  // Both ends of a family's range are included.
  for (const auto& family : keys::AllFamilies())
    for (int n = family.first; n <= family.last; ++n, ++count) all.insert(family(n));
  EXPECT_EQ(all.size(), count);
}

TEST(Keys, AFirstStartReadsZeroForEveryKey) {
  Log log;
  Prefs prefs(log);
  for (const auto& key : keys::AllKeys()) {
    if (key.kind == keys::Kind::Int)
      EXPECT_EQ(prefs.GetInt(key), 0) << key.name;
    else
      EXPECT_EQ(prefs.GetFloat(key), 0.0f) << key.name;
  }
  for (const auto& family : keys::AllFamilies())
    for (int n = family.first; n <= family.last; ++n) EXPECT_EQ(prefs.GetInt(family(n)), 0);
}

TEST(Keys, RangesRefuseWhatNoWriterStores) {
  // Or gives back its second argument for a value out of range: 9 becomes 0, while 3 passes.
  EXPECT_EQ(keys::kLanguageRange.Or(9, 0), 0);
  EXPECT_EQ(keys::kLanguageRange.Or(3, 0), 3);
  EXPECT_EQ(keys::kSpeedRange.Or(-3, 2), 2);
  EXPECT_EQ(keys::kPacingRange.Or(7, 0), 0);
  EXPECT_EQ(keys::kTurnsRange.Or(10, 0), 10);
  // NaN has no nearest bound, so Clamp returns the fallback; 1.7 and -0.2 go to the bounds
  // instead.
  EXPECT_EQ(keys::kVolumeRange.Clamp(std::nanf(""), 0.5f), 0.5f);
  EXPECT_EQ(keys::kVolumeRange.Clamp(1.7f, 0.5f), 1.0f);
  EXPECT_EQ(keys::kVolumeRange.Clamp(-0.2f, 0.5f), 0.0f);
}

}  // namespace
}  // namespace bombo
