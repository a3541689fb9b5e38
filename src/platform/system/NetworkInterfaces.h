#pragma once

#include <span>
#include <string>
#include <vector>

namespace bombo {

// How the device can reach a network, as a phone tells it.
enum class Reachability {
  NotReachable,           // no network at all
  ViaCarrierDataNetwork,  // mobile data (never on a desktop)
  ViaLocalAreaNetwork,    // any other network
};

// What the system says about one network interface.
struct NetworkInterface {
  std::string name;         // "eth0", "wlan0", "lo"
  bool up = false;          // switched on
  bool running = false;     // has a carrier: a cable, an associated radio
  bool loopback = false;    // the machine talking to itself
  bool hasAddress = false;  // holds an IPv4 or IPv6 address
};

// The reachability a list of interfaces gives: a local network as soon as one interface is up,
// running, not the loopback and has an address; else none. No host is contacted.
Reachability ReachabilityOf(std::span<const NetworkInterface> interfaces);

// This machine's interfaces: on the desktop from getifaddrs (NetworkList.cpp), empty when the
// system cannot list them; in the browser the one it reports (online or not).
std::vector<NetworkInterface> ListNetworkInterfaces();

}  // namespace bombo
