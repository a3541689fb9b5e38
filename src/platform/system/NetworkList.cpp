#include "platform/system/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

namespace bombo {

// The desktop's (and a phone's) list, from getifaddrs.
std::vector<NetworkInterface> ListNetworkInterfaces() {
  std::vector<NetworkInterface> interfaces;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return interfaces;
  // getifaddrs gives one entry per address (and one for the link itself): merge them by name.
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_name) continue;
    auto it = std::find_if(interfaces.begin(), interfaces.end(),
                           [&](const auto& i) { return i.name == entry->ifa_name; });
    if (it == interfaces.end()) {
      interfaces.push_back({entry->ifa_name});
      it = std::prev(interfaces.end());
    }
    it->up = it->up || (entry->ifa_flags & IFF_UP) != 0;
    it->running = it->running || (entry->ifa_flags & IFF_RUNNING) != 0;
    it->loopback = it->loopback || (entry->ifa_flags & IFF_LOOPBACK) != 0;
    const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    it->hasAddress = it->hasAddress || family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return interfaces;
}

}  // namespace bombo
