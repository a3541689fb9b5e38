#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace bombo {

// Whether `address` may be handed to the system's opener: an https address with a host and
// nothing but printable ASCII without spaces, so that it can only ever name a web page.
bool IsOpenableAddress(std::string_view address);

// Asks the system to open an address in its browser or store.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Opens `address` if it is openable; returns whether the system was asked.
  virtual bool Open(const std::string& address) = 0;
};

// This system's opener: on the desktop xdg-open (XdgOpener). Each back end defines it in its
// own opener's file, so that the game's code never names one.
std::unique_ptr<UrlOpener> SystemUrlOpener();

}  // namespace bombo
