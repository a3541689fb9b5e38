/*
 * Checks how settings text becomes values, in two layers. ConfigFile parses key and value lines
 * and answers lookups with a fallback, and AdSettings::From picks its fields out of such a file,
 * keeping its default for whatever is absent, empty or malformed. Bad input is never reported as
 * an error in these cases; it shows only as the fallback.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "platform/ads/AdSettings.h"
#include "platform/system/ConfigFile.h"

namespace bombo {
namespace {

TEST(ConfigFile, ReadsKeyValueLinesSkippingCommentsAndSpaces) {
  // A line is split at its first equals sign, so the url keeps those in its query. Spaces and the
  // carriage return are trimmed from both sides.
  const ConfigFile file = ConfigFile::Parse(
      "# a comment\n"
      "\n"
      "  name =  Bombo  \r\n"
      "empty =\n"
      "no equals sign here\n"
      " = no key\n"
      "twice = first\n"
      "twice = last\n"
      "list = a, b ,, c\n"
      "url = https://example.org/x?a=b=c\n");
  EXPECT_EQ(file.Get("name"), "Bombo");
  EXPECT_TRUE(file.Has("empty"));
  // The fallback stands in for an absent key only; a key with an empty value gives the empty
  // string.
  EXPECT_EQ(file.Get("empty", "fallback"), "");
  EXPECT_FALSE(file.Has("no equals sign here"));
  EXPECT_FALSE(file.Has(""));
  EXPECT_EQ(file.Get("twice"), "last");
  // The empty piece between the two commas is dropped.
  EXPECT_EQ(file.GetList("list"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(file.Get("url"), "https://example.org/x?a=b=c");
  EXPECT_EQ(file.Get("absent", "fallback"), "fallback");
  EXPECT_EQ(file.GetList("absent", {"x"}), std::vector<std::string>{"x"});
}

TEST(ConfigFile, SecondsMustBeANumberOfZeroOrMore) {
  const ConfigFile file = ConfigFile::Parse(
      "half = 0.5\nzero = 0\nnegative = -1\nword = soon\ntrailing = 2s\ninfinite = inf\n");
  struct Case {
    const char* key;
    double expected;
  };
  // The fallback 7.0 appears nowhere in the text, so getting it proves the value was refused. The
  // whole value must be a finite number: 2s fails on its tail and inf on its size.
  for (const Case& c :
       {Case{"half", 0.5}, Case{"zero", 0.0}, Case{"negative", 7.0}, Case{"word", 7.0},
        Case{"trailing", 7.0}, Case{"infinite", 7.0}, Case{"absent", 7.0}})
    EXPECT_EQ(file.GetSeconds(c.key, 7.0), c.expected) << c.key;
}

TEST(ConfigFile, TheSettingsFileIsReadOnlyFromAGivenFolder) {
  test::TempDir dir;
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before it is read.
  std::ofstream(dir / kSettingsFileName) << "key = value\n";
  EXPECT_EQ(ConfigFile::LoadSettings(dir.path()).Get("key"), "value");
  EXPECT_FALSE(ConfigFile::LoadSettings({}).Has("key"));
  EXPECT_FALSE(ConfigFile::Load(dir / "missing.conf").Has("key"));
}

TEST(AdSettings, TakesWhatTheFileGivesAndKeepsDefaultsForTheRest) {
  // Compared with a fresh object instead of literals, so the test still holds when a default
  // changes.
  const AdSettings defaults;
  const AdSettings s = AdSettings::From(
      ConfigFile::Parse("ads.banner_unit = ca-app-pub-1/2\n"
                        "ads.keyword = lotería\n"
                        "ads.request_test_device = 0123456789abcdef0123456789ABCDEF\n"
                        "ads.background_colour = FF00AA\n"
                        "ads.house.load_seconds = 2.5\n"
                        "ads.interstitial_unit =\n"));
  EXPECT_EQ(s.bannerUnit, "ca-app-pub-1/2");
  EXPECT_EQ(s.keyword, "lotería");
  EXPECT_EQ(s.requestTestDevice, "0123456789abcdef0123456789ABCDEF");
  EXPECT_EQ(s.backgroundColour, "FF00AA");
  EXPECT_EQ(s.loadSeconds, 2.5);
  EXPECT_EQ(s.interstitialUnit, defaults.interstitialUnit);  // empty: the default
  EXPECT_EQ(s.rewardedUnit, defaults.rewardedUnit);
  EXPECT_EQ(s.closeSeconds, defaults.closeSeconds);
}

TEST(AdSettings, MalformedIdentifiersAndColoursKeepTheirDefaults) {
  const AdSettings defaults;
  // An identifier needs 32 hex digits: the first is too short and the second has the right length
  // but ends in Z.
  for (const char* device : {"0123", "0123456789ABCDEF0123456789ABCDEZ", "not hex at all"}) {
    const AdSettings s =
        AdSettings::From(ConfigFile::Parse(std::string("ads.request_test_device = ") + device));
    EXPECT_EQ(s.requestTestDevice, defaults.requestTestDevice) << device;
  }
  // A colour is exactly six hex digits with no hash sign: these have three digits, a wrong letter,
  // a hash and seven digits.
  for (const char* colour : {"FFF", "GG0000", "#FF0000", "FF00001"}) {
    const AdSettings s =
        AdSettings::From(ConfigFile::Parse(std::string("ads.background_colour = ") + colour));
    EXPECT_EQ(s.backgroundColour, defaults.backgroundColour) << colour;
  }
}

}  // namespace
}  // namespace bombo
