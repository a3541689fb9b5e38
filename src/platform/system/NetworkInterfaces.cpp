/*
 * Judges reachability from the flags alone: a single interface must pass all four tests itself,
 * and an empty list gives NotReachable.
 */
#include "platform/system/NetworkInterfaces.h"

#include <algorithm>

namespace bombo {

Reachability ReachabilityOf(std::span<const NetworkInterface> interfaces) {
  const bool any = std::any_of(interfaces.begin(), interfaces.end(), [](const auto& i) {
    return i.up && i.running && !i.loopback && i.hasAddress;
  });
  return any ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

}  // namespace bombo
