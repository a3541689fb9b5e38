#pragma once

#include <SDL.h>

#include <memory>

namespace bombo {

// Frees an SDL surface.
struct SdlSurfaceFree {
  // Frees `surface`.
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// An owned SDL surface.
using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;

}  // namespace bombo
