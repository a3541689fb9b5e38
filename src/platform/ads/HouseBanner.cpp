#include "platform/ads/HouseBanner.h"

#include "platform/ads/HouseAdCore.h"
#include "platform/ads/HouseAdState.h"

namespace bombo {

HouseBanner::HouseBanner(std::weak_ptr<HouseAdCore> core, std::string unitId)
    : core_(std::move(core)),
      unitId_(std::move(unitId)),
      state_(std::make_shared<HouseAdState>()) {}

HouseBanner::~HouseBanner() {
  Destroy();
}

void HouseBanner::SetEvents(AdEvents events) {
  state_->SetEvents(std::move(events));
}

void HouseBanner::LoadAd(const AdRequest&) {
  auto core = core_.lock();
  if (!core || state_->Destroyed()) return;
  // The worker is joined before the core goes, so the task may hold it by address.
  HouseAdCore* service = core.get();
  core->Later(core->Settings().loadSeconds, [service, state = state_, unit = unitId_] {
    if (!HouseAdCore::Serves(unit)) {
      state->Fire(&AdEvents::failedToLoad, HouseAdCore::NoFill(unit));
      return;
    }
    state->SetLoaded(true);
    state->Fire(&AdEvents::loaded);
    service->OnMain([service, state] {
      if (state->Destroyed() || state->showing) return;
      state->showing = true;
      service->ShowBanner();
    });
  });
}

void HouseBanner::Destroy() {
  state_->MarkDestroyed();
  // Only the game's thread puts a banner up, so only it finds one to take down.
  if (!state_->showing) return;
  state_->showing = false;
  if (auto core = core_.lock()) core->HideBanner();
}

}  // namespace bombo
