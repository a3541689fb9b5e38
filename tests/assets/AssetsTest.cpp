/*
 * Checks the files in the build's assets folder, partly as raw bytes and partly through the
 * program's own readers. The spoken numbers are looked at both ways: HeaderOf takes the format
 * fields straight from the file, and ReadWavFile has to decode it and gives the length and
 * samples. The effects go through ReadWavFile alone, the pictures are judged by their first bytes,
 * and the settings are parsed and then put to the ad and address checks.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/ads/HouseAdCore.h"
#include "platform/audio/WavReader.h"
#include "platform/system/ConfigFile.h"
#include "platform/system/UrlOpener.h"

// What the build made in its assets folder: the spoken numbers, the effects, the pictures and
// the settings file.

namespace bombo {
namespace {

const std::filesystem::path kAssets = BOMBO_TEST_ASSETS_DIR;

// A file that cannot be opened gives an empty vector, so callers check the size before they index.
std::vector<unsigned char> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The header fields of a canonical WAV file: format tag, channels, bits per sample.
struct WavHeader {
  // These defaults fail the checks on the spoken numbers, so a file too short for a header is
  // reported as a bad one.
  bool riff = false;
  int format = 0;
  int channels = 0;
  int bits = 0;
};

WavHeader HeaderOf(const std::vector<unsigned char>& bytes) {
  WavHeader header;
  // The last field read is the two bytes at 34 and 35, so 36 bytes are enough for every access
  // below.
  if (bytes.size() < 36) return header;
  // Low byte first: 0x10 0x00 at offset 34 gives 16.
  auto u16 = [&](std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
  // Bytes 4 to 7 hold a size and are skipped. Requiring the fmt chunk right after WAVE is what
  // makes the fixed offsets below valid.
  header.riff = std::string(bytes.begin(), bytes.begin() + 4) == "RIFF" &&
                std::string(bytes.begin() + 8, bytes.begin() + 16) == "WAVEfmt ";
  header.format = u16(20);
  header.channels = u16(22);
  header.bits = u16(34);
  return header;
}

TEST(SpokenNumbers, AllHundredClipsAreSixteenBitWavsOfAFifthOfASecondToTwoSeconds) {
  int clips = 0;
  for (int language = 0; language < 4; ++language) {
    // Starts afresh for each language, so a clip is compared with the earlier numbers of its own
    // language and not across languages.
    std::vector<std::vector<std::int16_t>> spoken;
    for (int ball = 1; ball <= 25; ++ball) {
      const std::string path = std::to_string(language) + "/" + std::to_string(ball);
      SCOPED_TRACE(path);
      const auto file = kAssets / (path + ".wav");
      ASSERT_TRUE(std::filesystem::is_regular_file(file));
      const WavHeader header = HeaderOf(Bytes(file));
      EXPECT_TRUE(header.riff);
      EXPECT_EQ(header.format, 1);  // PCM
      EXPECT_EQ(header.bits, 16);
      EXPECT_TRUE(header.channels == 1 || header.channels == 2);
      const auto clip = ReadWavFile(file, path);
      ASSERT_TRUE(clip.has_value());
      EXPECT_GE(clip->length, 0.2);
      EXPECT_LE(clip->length, 2.0);
      EXPECT_FALSE(clip->samples.empty());
      for (const auto& other : spoken) EXPECT_NE(other, clip->samples) << "a number said twice";
      spoken.push_back(clip->samples);
      ++clips;
    }
  }
  EXPECT_EQ(clips, 100);
}

TEST(EffectSounds, EverySoundTheScenesLoadIsAShortWav) {
  for (const char* name :
       {"bola",      "tapa",          "palas",           "bombo",          "lindo",
        "boleto_on", "boleto_off",    "boleto_error",    "boleto_rompe",   "boleto_gana",
        "puntos",    "publicidad",    "no_gana",         "tick",           "tick_ver",
        "premio0",   "premio1",       "premio2",         "premio3",        "premio4",
        "boton",     "menu_on",       "menu_off",        "menu_entra",     "menu_medio",
        "menu_sale", "bandera_lanza", "bandera_agranda", "bandera_encoje", "intro"}) {
    SCOPED_TRACE(name);
    const auto clip = ReadWavFile(kAssets / "sfx" / (std::string(name) + ".wav"), name);
    ASSERT_TRUE(clip.has_value());
    EXPECT_GT(clip->length, 0.0);
    EXPECT_LE(clip->length, 2.0);
  }
}

TEST(Pictures, TheFlagsAndSwitchFacesArePngs) {
  const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const char* name : {"bandera_es", "bandera_en", "bandera_fr", "bandera_pt", "interruptor_on",
                           "interruptor_off"}) {
    SCOPED_TRACE(name);
    const auto bytes = Bytes(kAssets / "sprites" / (std::string(name) + ".png"));
    // The std::equal below reads eight bytes from the file's contents without knowing where they
    // end, so a shorter file has to stop the test here.
    ASSERT_GT(bytes.size(), signature.size());
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));
  }
}

// The shipped settings must be harmless: house units only, which no network knows, and no
// promoted application or an https one.
TEST(Settings, TheShippedSettingsAreHarmless) {
  ASSERT_TRUE(std::filesystem::is_regular_file(kAssets / kSettingsFileName));
  const ConfigFile file = ConfigFile::LoadSettings(kAssets);
  const AdSettings settings = AdSettings::From(file);
  for (const auto& unit : {settings.bannerUnit, settings.interstitialUnit, settings.rewardedUnit,
                           settings.rewardedInterstitialUnit})
    EXPECT_TRUE(HouseAdCore::Serves(unit)) << unit;
  // The key has to be present even when no application is promoted: an empty value passes, a
  // missing key does not.
  ASSERT_TRUE(file.Has("promoted_app.address"));
  const std::string address = file.Get("promoted_app.address");
  EXPECT_TRUE(address.empty() || IsOpenableAddress(address)) << address;
}

}  // namespace
}  // namespace bombo
