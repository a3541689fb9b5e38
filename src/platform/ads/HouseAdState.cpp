/*
 * Guards an advert's handlers and its loaded and destroyed flags with one mutex, because the
 * game's thread and the worker both use them.
 */
#include "platform/ads/HouseAdState.h"

namespace bombo {

void HouseAdState::SetEvents(AdEvents events) {
  const std::lock_guard lock(mutex_);
  events_ = std::move(events);
}

void HouseAdState::SetLoaded(bool loaded) {
  const std::lock_guard lock(mutex_);
  loaded_ = loaded;
}

bool HouseAdState::Loaded() const {
  const std::lock_guard lock(mutex_);
  return loaded_;
}

// Reads and clears in one locked step, so two callers cannot both take the same load.
bool HouseAdState::TakeLoaded() {
  const std::lock_guard lock(mutex_);
  return std::exchange(loaded_, false);
}

void HouseAdState::MarkDestroyed() {
  const std::lock_guard lock(mutex_);
  destroyed_ = true;
  loaded_ = false;
}

bool HouseAdState::Destroyed() const {
  const std::lock_guard lock(mutex_);
  return destroyed_;
}

}  // namespace bombo
