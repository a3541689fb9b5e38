#include "platform/web/BrowserOpener.h"

#include <emscripten.h>

namespace bombo {

namespace {

EM_JS(void, PageOpen, (const char* address), {
  const opened = window.open(UTF8ToString(address), '_blank');
  if (opened) opened.opener = null;
});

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
