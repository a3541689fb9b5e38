#pragma once

#include <functional>
#include <memory>

#include "platform/ads/AdSurface.h"
#include "platform/scene/Handle.h"

namespace bombo {

class Game;
class SceneObject;

// Draws house adverts with interface objects of the scene: a banner strip and a full-screen
// page, each with the texts "Titular" and "Texto" below it, the page with its close button
// "BtnCerrar". While the page is up, game time stands still and every sound is paused; they go
// on when it goes, or when this surface goes with its scene. Objects already destroyed are
// skipped.
class SceneAdSurface : public AdSurface {
 public:
  // How an advert's texts are shown: the game writes them in the player's language.
  using Wording = std::function<HouseAd(const HouseAd&)>;

  // A surface drawing on `banner` and `page`, pausing `game` while the page is up, writing each
  // advert as `wording` gives it (as it comes when empty). Both start hidden; the page's close
  // button is bound here.
  SceneAdSurface(Game& game, SceneObject& banner, SceneObject& page, Wording wording = {});
  ~SceneAdSurface() override;
  SceneAdSurface(const SceneAdSurface&) = delete;
  SceneAdSurface& operator=(const SceneAdSurface&) = delete;

  // The operations of AdSurface, as it describes them.
  void ShowBanner(const HouseAd& ad) override;
  void HideBanner() override;
  void ShowFullScreen(const HouseAd& ad, std::function<void()> onClose) override;
  void OfferClose() override;
  void HideFullScreen() override;
  // Writes the adverts shown again, as the wording gives them now (the player chose another
  // language while one was up).
  void Reword();

 private:
  void Write(const Handle<SceneObject>& holder, const HouseAd& ad) const;
  void Close();
  void Resume();

  Game& game_;
  Handle<SceneObject> banner_;
  Handle<SceneObject> page_;
  Handle<SceneObject> close_;
  Wording wording_;
  HouseAd bannerAd_;  // as given, before its wording
  HouseAd pageAd_;
  std::function<void()> onClose_;
  bool paused_ = false;
  float scale_ = 1.0f;  // the game-time scale to go back to
  // The close button's handler holds this weakly, so a press after the surface went does nothing.
  std::shared_ptr<SceneAdSurface*> self_ = std::make_shared<SceneAdSurface*>(this);
};

}  // namespace bombo
