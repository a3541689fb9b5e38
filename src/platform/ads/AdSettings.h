#pragma once

#include <string>

namespace bombo {

class ConfigFile;

// The build-time settings of the adverts: the unit of each kind of advert, the test devices,
// the request's keyword and background colour, and how the house adverts pace themselves. The
// defaults are harmless: house units that no network knows.
struct AdSettings {
  std::string bannerUnit = "house-banner";
  std::string interstitialUnit = "house-interstitial";
  std::string rewardedUnit = "house-rewarded";
  std::string rewardedInterstitialUnit = "house-rewarded-interstitial";
  // Given to the service at start, beside its emulator marker.
  std::string startTestDevice = "house-test-device";
  // Given with each request, beside the emulator marker: a placeholder of 32 hex digits.
  std::string requestTestDevice = "00000000000000000000000000000000";
  std::string keyword = "juegos";
  // The request extra that asks for a background colour: its key and a six-digit hex colour.
  std::string backgroundColourKey = "color_bg";
  std::string backgroundColour = "1B3A5C";
  // House adverts, in real seconds: until initialisation completes, until an advert has
  // loaded, until a full-screen advert offers its close control, and until it gives the game
  // back by itself when nobody closes it.
  double initSeconds = 0.5;
  double loadSeconds = 1.0;
  double closeSeconds = 3.0;
  double dismissSeconds = 30.0;

  // The settings `file` gives, each missing or malformed one at its default.
  static AdSettings From(const ConfigFile& file);
};

}  // namespace bombo
