#pragma once

#include <functional>
#include <string>

namespace bombo {

// What a house advert says: adverts the game draws itself, for the game itself.
struct HouseAd {
  std::string headline;
  std::string body;
};

// Where an in-process advertising service draws its adverts: a banner strip at the top of the
// screen and a full-screen page over the game. Called on the game's thread only.
class AdSurface {
 public:
  virtual ~AdSurface() = default;
  // Shows `ad` in the banner strip.
  virtual void ShowBanner(const HouseAd& ad) = 0;
  // Takes the banner strip away.
  virtual void HideBanner() = 0;
  // Covers the screen with `ad`; the game waits (its time and sound stand still) until the page
  // goes. `onClose` runs when the player uses the close control.
  virtual void ShowFullScreen(const HouseAd& ad, std::function<void()> onClose) = 0;
  // Offers the close control of the full-screen page.
  virtual void OfferClose() = 0;
  // Takes the full-screen page away; the game goes on.
  virtual void HideFullScreen() = 0;
};

}  // namespace bombo
