/*
 * Checks which addresses may be opened: a table runs through IsOpenableAddress, and a few refused
 * ones then go through XdgOpener. No accepted address is passed to Open, so running the tests
 * launches no browser.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/system/UrlOpener.h"
#include "platform/system/XdgOpener.h"

namespace bombo {
namespace {

struct Address {
  std::string text;
  bool openable;
  // Cut to 60 characters so that the 3020-character entry does not flood the test's output.
  friend void PrintTo(const Address& c, std::ostream* out) {
    *out << '"' << c.text.substr(0, 60) << '"';
  }
};

class Addresses : public ::testing::TestWithParam<Address> {};

TEST_P(Addresses, OnlyHttpsPagesMayReachTheSystemsOpener) {
  EXPECT_EQ(IsOpenableAddress(GetParam().text), GetParam().openable) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Addresses,
    ::testing::Values(Address{"https://example.org/bombo?id=1&x=%20", true},
                      Address{"https://play.google.com/store/apps/details?id=x.y", true},
                      Address{"", false}, Address{"https://", false},
                      Address{"https:///etc/passwd", false}, Address{"http://example.org", false},
                      Address{"HTTPS://example.org", false}, Address{"file:///etc/passwd", false},
                      Address{"javascript:alert(1)", false}, Address{"--help", false},
                      Address{" https://example.org", false},
                      Address{"https://example.org/a b", false},
                      Address{"https://example.org/\n--new-window", false},
                      Address{"https://example.org/\x7f", false},
                      Address{"https://example.org/" + std::string(3000, 'a'), false}));

// A refused address never starts anything: there is nothing to launch or to reap.
TEST(XdgOpener, RefusesWhatIsNotAnHttpsPage) {
  XdgOpener opener;
  for (const char* address : {"", "http://example.org", "file:///etc/passwd", "-x"})
    EXPECT_FALSE(opener.Open(address)) << address;
}

}  // namespace
}  // namespace bombo
