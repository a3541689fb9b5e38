#pragma once

#include "platform/system/UrlOpener.h"

namespace bombo {

// Opens addresses in a new tab of the browser the game runs in (window.open), without giving
// the page opened a hold on the game's. A browser lets a page open a tab only from the handler
// of the player's gesture, and the game handles a press in its frame, outside it: the page
// keeps the address and opens it when the gesture that made the press ends.
class BrowserOpener : public UrlOpener {
 public:
  // Opens `address` when it is openable, as the gesture under way ends; returns whether the
  // page was asked.
  bool Open(const std::string& address) override;
};

}  // namespace bombo
