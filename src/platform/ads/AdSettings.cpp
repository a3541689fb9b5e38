/*
 * Builds an AdSettings by starting from the struct's own defaults and overwriting them field by
 * field from a ConfigFile. Text values pass through Setting, which keeps the default unless the
 * file's value is non-empty and satisfies that field's check, while the times go through the
 * file's GetSeconds. A rejected text value therefore costs only its own field.
 */
#include "platform/ads/AdSettings.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/system/ConfigFile.h"

namespace bombo {
namespace {

// The length must match exactly: with 6 digits "1B3A5C" passes, while "#1B3A5C" (7 characters) and
// "1B3A5" (5) fail. The lambda takes unsigned char because isxdigit is undefined for the negative
// values a plain char can hold.
bool IsHex(std::string_view text, std::size_t digits) {
  return text.size() == digits && std::all_of(text.begin(), text.end(), [](unsigned char c) {
           return std::isxdigit(c) != 0;
         });
}

// The value of `key`, or `fallback` when it is absent, empty or fails `valid`.
template <class Valid>
std::string Setting(const ConfigFile& file, std::string_view key, const std::string& fallback,
                    Valid valid) {
  const std::string value = file.Get(key, fallback);
  // The empty test is separate from `valid`, so even the check that accepts everything cannot let
  // an empty unit replace a default.
  return !value.empty() && valid(value) ? value : fallback;
}

}  // namespace

AdSettings AdSettings::From(const ConfigFile& file) {
  AdSettings s;
  const auto any = [](const std::string&) { return true; };
  s.bannerUnit = Setting(file, "ads.banner_unit", s.bannerUnit, any);
  s.interstitialUnit = Setting(file, "ads.interstitial_unit", s.interstitialUnit, any);
  s.rewardedUnit = Setting(file, "ads.rewarded_unit", s.rewardedUnit, any);
  s.rewardedInterstitialUnit =
      Setting(file, "ads.rewarded_interstitial_unit", s.rewardedInterstitialUnit, any);
  s.startTestDevice = Setting(file, "ads.start_test_device", s.startTestDevice, any);
  s.requestTestDevice = Setting(file, "ads.request_test_device", s.requestTestDevice,
                                [](const std::string& v) { return IsHex(v, 32); });
  s.keyword = Setting(file, "ads.keyword", s.keyword, any);
  s.backgroundColourKey = Setting(file, "ads.background_colour_key", s.backgroundColourKey, any);
  s.backgroundColour = Setting(file, "ads.background_colour", s.backgroundColour,
                               [](const std::string& v) { return IsHex(v, 6); });
  s.initSeconds = file.GetSeconds("ads.house.init_seconds", s.initSeconds);
  s.loadSeconds = file.GetSeconds("ads.house.load_seconds", s.loadSeconds);
  s.closeSeconds = file.GetSeconds("ads.house.close_seconds", s.closeSeconds);
  s.dismissSeconds = file.GetSeconds("ads.house.dismiss_seconds", s.dismissSeconds);
  return s;
}

}  // namespace bombo
