/*
 * Draws house adverts on the surface and keeps at most one full-screen page up. ShowPage claims
 * page_ with the address of the advert's state, OfferClose and HidePage act only for that same
 * state, and HidePage frees it for the next. With a null surface nothing is drawn, but the page
 * bookkeeping still runs.
 */
#include "platform/ads/HouseAdCore.h"

#include <array>

#include "platform/ads/HouseAdState.h"

namespace bombo {
namespace {

// The game's own adverts.
const std::array<HouseAd, 2> kBanners{{
    {"Bombo", "Quince bolas de veinticinco: marca tu boleto"},
    {"Bombo", "Modo libre: juega sin gastar puntos"},
}};
const std::array<HouseAd, 3> kPages{{
    {"Bombo", "Con 15 aciertos ganas 2.500.000 puntos"},
    {"Bombo", "Guarda tu mejor boleto y vuelve a verlo cuando quieras"},
    {"Bombo", "Elige las vueltas de las palas antes de cada bola"},
}};
const HouseAd kRewarded{"Bombo", "Mira este anuncio hasta el final y gana puntos"};

}  // namespace

HouseAdCore::HouseAdCore(AdSettings settings, std::unique_ptr<AdSurface> surface)
    : settings_(std::move(settings)), surface_(std::move(surface)) {}

HouseAdCore::~HouseAdCore() = default;

void HouseAdCore::Later(double seconds, std::function<void()> task) {
  worker_.Post(seconds, std::move(task));
}

// A plain, case-sensitive prefix test: "house-banner" passes and "House-banner" does not.
bool HouseAdCore::Serves(std::string_view unitId) {
  return unitId.starts_with("house-");
}

std::string HouseAdCore::NoFill(std::string_view unitId) {
  return "No fill: the house service has no adverts for unit \"" + std::string(unitId) + "\"";
}

HouseAd HouseAdCore::NextAd(HouseAdKind kind) {
  // One counter serves every kind, so showing one moves the others on: a banner at count 0 takes
  // kBanners[0], an interstitial at 1 takes kPages[1], and a banner at 2 is back at kBanners[0].
  const auto n = static_cast<std::size_t>(shown_++);
  switch (kind) {
    case HouseAdKind::Banner:
      return kBanners[n % kBanners.size()];
    case HouseAdKind::Interstitial:
      return kPages[n % kPages.size()];
    case HouseAdKind::Rewarded:
    case HouseAdKind::RewardedInterstitial:
      return kRewarded;
  }
  return kRewarded;
}

void HouseAdCore::ShowBanner() {
  if (surface_) surface_->ShowBanner(NextAd(HouseAdKind::Banner));
}

void HouseAdCore::HideBanner() {
  if (surface_) surface_->HideBanner();
}

bool HouseAdCore::ShowPage(const HouseAd& ad, HouseAdState& state, std::function<void()> onClose) {
  if (page_) return false;
  page_ = &state;
  state.showing = true;
  if (surface_) surface_->ShowFullScreen(ad, std::move(onClose));
  return true;
}

void HouseAdCore::OfferClose(const HouseAdState& state) {
  if (page_ == &state && surface_) surface_->OfferClose();
}

bool HouseAdCore::HidePage(HouseAdState& state) {
  if (page_ != &state) return false;
  // Cleared before the surface is called, so a second HidePage for the same showing returns false
  // and its caller knows the page had already ended.
  page_ = nullptr;
  state.showing = false;
  if (surface_) surface_->HideFullScreen();
  return true;
}

}  // namespace bombo
