#include "platform/web/BrowserOpener.h"

#include <emscripten.h>

namespace bombo {

namespace {

// The page opens it as the gesture that pressed the control ends (page/bombo.js).
EM_JS(void, PageOpen, (const char* address), { Module['bomboOpen'](UTF8ToString(address)); });

}  // namespace

bool BrowserOpener::Open(const std::string& address) {
  if (!IsOpenableAddress(address)) return false;
  PageOpen(address.c_str());
  return true;
}

std::unique_ptr<UrlOpener> SystemUrlOpener() {
  return std::make_unique<BrowserOpener>();
}

}  // namespace bombo
