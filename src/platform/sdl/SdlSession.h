#pragma once

#include <stdexcept>

namespace bombo {

// SDL's video and events, SDL2_ttf and SDL2_image, set up for as long as this lives. One at a
// time; everything drawn or opened with them must go before it does.
class SdlSession {
 public:
  // The display the environment names cannot be reached: a window there would show nothing.
  struct NoDisplay : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // Sets the libraries up; throws NoDisplay when no display answers where the environment says
  // (SDL would draw into a window of its own nobody sees), std::runtime_error with SDL's reason
  // for anything else it cannot do.
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace bombo
