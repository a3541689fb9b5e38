/*
 * Checks the rule that turns a list of network interfaces into a reachability answer, using
 * invented machines, and then checks the form of the real list. Only the second part depends on
 * the computer running it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/NetworkInterfaces.h"

namespace bombo {
namespace {

// The parameters are not in the order of the struct's fields: loopback comes before address there,
// but last here.
NetworkInterface Up(std::string name, bool running = true, bool address = true,
                    bool loopback = false) {
  return {std::move(name), true, running, loopback, address};
}

struct Machine {
  const char* name;
  std::vector<NetworkInterface> interfaces;
  Reachability expected;
  friend void PrintTo(const Machine& c, std::ostream* out) { *out << c.name; }
};

class Reachable : public ::testing::TestWithParam<Machine> {};

TEST_P(Reachable, AnyInterfaceUpRunningAddressedAndNotTheLoopbackIsANetwork) {
  EXPECT_EQ(ReachabilityOf(GetParam().interfaces), GetParam().expected);
}

// Each unreachable machine fails for its own reason. In cableOut, eth0 is up but not running; in
// switchedOff only the up flag is false, which Up cannot express, so it is written out. One good
// interface is enough, whatever stands beside it.
INSTANTIATE_TEST_SUITE_P(
    Machines, Reachable,
    ::testing::Values(
        Machine{"nothing", {}, Reachability::NotReachable},
        Machine{"loopbackOnly", {Up("lo", true, true, true)}, Reachability::NotReachable},
        Machine{"cableOut",
                {Up("lo", true, true, true), Up("eth0", false)},
                Reachability::NotReachable},
        Machine{"noAddress", {Up("eth0", true, false)}, Reachability::NotReachable},
        Machine{"switchedOff", {{"eth0", false, true, false, true}}, Reachability::NotReachable},
        Machine{"ethernet",
                {Up("lo", true, true, true), Up("eth0")},
                Reachability::ViaLocalAreaNetwork},
        Machine{"wifiBesideADeadCable",
                {Up("eth0", false), Up("wlan0")},
                Reachability::ViaLocalAreaNetwork}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever this machine's network, what the system lists is named and merged by name.
TEST(NetworkInterfaces, TheSystemsListHasOneNamedEntryPerInterface) {
  // An empty list passes, so the test also works on a machine with no interfaces.
  const auto interfaces = ListNetworkInterfaces();
  for (std::size_t i = 0; i < interfaces.size(); ++i) {
    EXPECT_FALSE(interfaces[i].name.empty());
    for (std::size_t j = i + 1; j < interfaces.size(); ++j)
      EXPECT_NE(interfaces[i].name, interfaces[j].name);
  }
}

}  // namespace
}  // namespace bombo
