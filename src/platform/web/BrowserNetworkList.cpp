// The browser tells only whether it is online (navigator.onLine): one interface, up and with an
// address while it is.
#include "platform/system/NetworkInterfaces.h"

#include <emscripten.h>

namespace bombo {

namespace {

// Outside a page (node, for the tools) there is no navigator: offline.
EM_JS(int, PageOnline, (), {
  if (typeof navigator == 'undefined') return 0;
  return navigator.onLine ? 1 : 0;
});

}  // namespace

std::vector<NetworkInterface> ListNetworkInterfaces() {
  const bool online = PageOnline() != 0;
  return {NetworkInterface{"browser", online, online, false, online}};
}

}  // namespace bombo
