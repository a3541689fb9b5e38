#pragma once

namespace bombo {

// SDL's video and events, SDL2_ttf and SDL2_image, set up for as long as this lives. One at a
// time; everything drawn or opened with them must go before it does.
class SdlSession {
 public:
  // Sets the libraries up; throws std::runtime_error with SDL's reason when it cannot (no
  // display, for one).
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace bombo
