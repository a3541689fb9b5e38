/*
 * Takes a full-screen advert through loading, showing, reward and closing. Show needs a finished
 * LoadAd or a MarkLoaded first, and otherwise reports through failedToShow. Worker tasks capture
 * the shared state rather than the advert, so they outlive it without harm, and they go through
 * OnMain before touching the page. The player's close control and the dismiss timer both end in
 * Close.
 */
#include "platform/ads/HouseFullScreenAd.h"

#include "platform/ads/HouseAdState.h"

namespace bombo {

HouseFullScreenAd::HouseFullScreenAd(std::weak_ptr<HouseAdCore> core, HouseAdKind kind,
                                     std::string unitId)
    : core_(std::move(core)),
      kind_(kind),
      unitId_(std::move(unitId)),
      state_(std::make_shared<HouseAdState>()) {}

HouseFullScreenAd::~HouseFullScreenAd() {
  Destroy();
}

void HouseFullScreenAd::SetEvents(AdEvents events) {
  state_->SetEvents(std::move(events));
}

void HouseFullScreenAd::LoadAd(const AdRequest&) {
  auto core = core_.lock();
  if (!core || state_->Destroyed()) return;
  core->Later(core->Settings().loadSeconds, [state = state_, unit = unitId_] {
    if (!HouseAdCore::Serves(unit)) {
      state->Fire(&AdEvents::failedToLoad, HouseAdCore::NoFill(unit));
      return;
    }
    state->SetLoaded(true);
    state->Fire(&AdEvents::loaded);
  });
}

bool HouseFullScreenAd::IsLoaded() const {
  return state_->Loaded();
}

void HouseFullScreenAd::MarkLoaded() {
  state_->SetLoaded(true);
}

void HouseFullScreenAd::Show(std::function<void(const Reward&)> onReward) {
  auto core = core_.lock();
  if (!core || state_->Destroyed()) return;
  // Tasks keep this plain pointer because the worker is joined before the core's other members go;
  // a shared pointer in a waiting task would make the core keep itself alive.
  HouseAdCore* service = core.get();
  const auto failed = [&](std::string error) {
    service->Later(0.0, [state = state_, error = std::move(error)] {
      state->Fire(&AdEvents::failedToShow, error);
    });
  };
  if (!state_->Loaded()) return failed("The advert has not loaded yet");
  auto onClose = [service, state = std::weak_ptr<HouseAdState>(state_)] {
    if (auto alive = state.lock()) Close(*service, alive);
  };
  if (!service->ShowPage(service->NextAd(kind_), *state_, std::move(onClose)))
    return failed("Another advert is on the screen");
  // Taken only once the page is up, so a refusal leaves the advert loaded and Show can be tried
  // again.
  state_->TakeLoaded();
  // Suppose a showing is closed at 5 seconds and the reloaded advert is shown again at 10: the
  // first dismiss task, due at 30, finds showings at 2 instead of 1 and leaves the new page alone.
  const std::uint64_t showing = ++state_->showings;
  // Late tasks of this showing act only while it is the one on the screen.
  const auto current = [showing](const HouseAdState& state) {
    return state.showing && state.showings == showing;
  };
  service->Later(0.0, [state = state_] { state->Fire(&AdEvents::opening); });
  const bool rewarded = kind_ != HouseAdKind::Interstitial;
  // Watched to the close control: a rewarded advert has earned its reward.
  service->Later(service->Settings().closeSeconds,
                 [service, state = state_, rewarded, current, onReward = std::move(onReward)] {
                   // Fire tests for destruction itself; this test is needed for onReward, which is
                   // called directly.
                   if (rewarded && !state->Destroyed()) {
                     state->Fire(&AdEvents::earnedReward, HouseReward());
                     if (onReward) onReward(HouseReward());
                   }
                   service->OnMain([service, state, current] {
                     if (current(*state)) service->OfferClose(*state);
                   });
                 });
  service->Later(service->Settings().dismissSeconds, [service, state = state_, current] {
    service->OnMain([service, state, current] {
      if (current(*state)) Close(*service, state);
    });
  });
}

void HouseFullScreenAd::Close(HouseAdCore& core, const std::shared_ptr<HouseAdState>& state) {
  // Whichever of the player and the timer comes second gets false here, so closed is posted once
  // per showing.
  if (!core.HidePage(*state)) return;
  core.Later(0.0, [state] { state->Fire(&AdEvents::closed); });
}

void HouseFullScreenAd::Destroy() {
  state_->MarkDestroyed();
  // Only the game's thread puts a page up, so only it finds one to take down.
  if (!state_->showing) return;
  if (auto core = core_.lock()) core->HidePage(*state_);
}

}  // namespace bombo
