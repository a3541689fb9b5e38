#pragma once

#include <cstdint>
#include <mutex>
#include <utility>

#include "platform/ads/AdEvents.h"

namespace bombo {

// What one house advert shares between the game's thread and the service's: its event
// handlers, whether it has loaded, whether it was destroyed. The game's thread alone tracks
// whether it is on the screen.
class HouseAdState {
 public:
  // Sets the event handlers.
  void SetEvents(AdEvents events);
  // Runs one event's handler on the calling thread, unless the advert was destroyed or the
  // handler is empty.
  template <class... Args, class... Given>
  void Fire(std::function<void(Args...)> AdEvents::*event, Given&&... args) const;

  // Marks the advert ready to show.
  void SetLoaded(bool loaded);
  // Whether the advert is ready to show.
  bool Loaded() const;
  // Takes the loaded advert for showing: true once per load.
  bool TakeLoaded();
  // Stops every later event.
  void MarkDestroyed();
  // Whether the advert was destroyed.
  bool Destroyed() const;

  // Whether the advert is on the screen; the game's thread only.
  bool showing = false;
  // Counts the times it went on the screen, so that a late task of one showing leaves the next
  // alone; the game's thread only.
  std::uint64_t showings = 0;

 private:
  mutable std::mutex mutex_;
  AdEvents events_;
  bool loaded_ = false;
  bool destroyed_ = false;
};

template <class... Args, class... Given>
void HouseAdState::Fire(std::function<void(Args...)> AdEvents::*event, Given&&... args) const {
  std::function<void(Args...)> handler;
  {
    const std::lock_guard lock(mutex_);
    if (destroyed_) return;
    handler = events_.*event;
  }
  // Outside the lock: a handler may destroy or reload the very advert.
  if (handler) handler(std::forward<Given>(args)...);
}

}  // namespace bombo
