/*
 * Draws adverts on two scene objects, a banner and a full-screen page, by writing their texts and
 * switching them active or inactive. The adverts are kept as given, so the wording can be applied
 * again later. A page stops the game's clock and audio from ShowFullScreen until HideFullScreen or
 * destruction; OfferClose in between reveals the close control.
 */
#include "platform/ads/SceneAdSurface.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"

namespace bombo {
namespace {

void Show(const Handle<SceneObject>& holder, bool shown) {
  if (SceneObject* object = holder.Get()) object->SetActive(shown);
}

}  // namespace

SceneAdSurface::SceneAdSurface(Game& game, SceneObject& banner, SceneObject& page, Wording wording)
    : game_(game),
      banner_(&banner),
      page_(&page),
      close_(page.Find("BtnCerrar")),
      wording_(std::move(wording)) {
  banner.SetActive(false);
  page.SetActive(false);
  if (SceneObject* close = close_.Get(); close && close->Ui()) {
    // The button may outlive this surface, so its handler holds a weak reference and a late press
    // does nothing.
    close->Ui()->OnPress([self = std::weak_ptr<SceneAdSurface*>(self_)] {
      if (auto alive = self.lock()) (*alive)->Close();
    });
  }
}

SceneAdSurface::~SceneAdSurface() {
  // Without this, a surface destroyed with its page up would leave the game frozen and silent.
  Resume();
}

void SceneAdSurface::Write(const Handle<SceneObject>& holder, const HouseAd& given) const {
  SceneObject* object = holder.Get();
  if (!object) return;
  const HouseAd ad = wording_ ? wording_(given) : given;
  if (SceneObject* headline = object->Find("Titular"); headline && headline->Ui())
    headline->Ui()->SetText(ad.headline);
  if (SceneObject* body = object->Find("Texto"); body && body->Ui()) body->Ui()->SetText(ad.body);
}

void SceneAdSurface::ShowBanner(const HouseAd& ad) {
  bannerAd_ = ad;
  Write(banner_, ad);
  Show(banner_, true);
}

void SceneAdSurface::HideBanner() {
  Show(banner_, false);
}

void SceneAdSurface::ShowFullScreen(const HouseAd& ad, std::function<void()> onClose) {
  onClose_ = std::move(onClose);
  pageAd_ = ad;
  Write(page_, ad);
  Show(close_, false);
  Show(page_, true);
  // A page replacing another must not save the scale again: with 1.5 saved first, the clock now
  // reads 0, and Resume would restore 0.
  if (paused_) return;
  paused_ = true;
  scale_ = game_.Clock().Scale();
  game_.Clock().SetScale(0.0f);
  game_.Audio().Pause(true);
}

// Rewrites both texts from the stored adverts without changing what is visible.
void SceneAdSurface::Reword() {
  Write(banner_, bannerAd_);
  Write(page_, pageAd_);
}

void SceneAdSurface::OfferClose() {
  Show(close_, true);
}

void SceneAdSurface::HideFullScreen() {
  Show(page_, false);
  Resume();
}

// Leaves the page up and the game paused; that ends only through HideFullScreen or the destructor.
void SceneAdSurface::Close() {
  // The handler may end the page, which replaces onClose_: run a copy.
  const auto onClose = onClose_;
  if (onClose) onClose();
}

void SceneAdSurface::Resume() {
  // Makes repeated calls harmless, such as HideFullScreen followed by the destructor, so a scale
  // set since then is not overwritten.
  if (!paused_) return;
  paused_ = false;
  game_.Clock().SetScale(scale_);
  game_.Audio().Pause(false);
}

}  // namespace bombo
