#pragma once

#include "platform/system/UrlOpener.h"

namespace bombo {

// Opens addresses in a new tab of the browser the game runs in (window.open), without giving
// the page opened a hold on the game's.
class BrowserOpener : public UrlOpener {
 public:
  // Opens `address` when it is openable; returns whether the browser was asked.
  bool Open(const std::string& address) override;
};

}  // namespace bombo
