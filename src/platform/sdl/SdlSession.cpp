#include "platform/sdl/SdlSession.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace bombo {

namespace {

constexpr int kDisplayRetries = 5;
constexpr Uint32 kDisplayRetryMs = 200;

// The displays the environment names, as "DISPLAY=:1 WAYLAND_DISPLAY=wayland-0".
std::string NamedDisplays() {
  std::string named;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) {
      if (!named.empty()) named += ' ';
      named.append(name).append("=").append(value);
    }
  return named;
}

// SDL falls back to a driver that shows nothing when no display server answers: a window the
// player never sees, and a game that never ends. A driver asked for by name is taken at its word.
bool ShowsNothing() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return false;
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return driver == "offscreen" || driver == "dummy";
}

}  // namespace

SdlSession::SdlSession() {
  // The game draws its own pointer states and wants a press on a touch screen to be a click.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A compositor may keep running while the game shows.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  // A display server under a heavy load may turn a connection away for a moment: it is asked
  // again for about a second before the display counts as one that does not answer.
  for (int again = 0; again < kDisplayRetries && ShowsNothing(); ++again) {
    SDL_Quit();
    SDL_Delay(kDisplayRetryMs);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  }
  if (ShowsNothing()) {
    SDL_Quit();
    const std::string named = NamedDisplays();
    throw NoDisplay(named.empty()
                        ? "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"
                        : "cannot open a window on the display it was given (" + named +
                              "): no display server answers there");
  }
  if (TTF_Init() != 0) {
    const std::string reason = TTF_GetError();
    SDL_Quit();
    throw std::runtime_error("cannot start SDL_ttf: " + reason);
  }
  IMG_Init(IMG_INIT_PNG);
}

SdlSession::~SdlSession() {
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
}

}  // namespace bombo
