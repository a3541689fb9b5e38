#pragma once

#include <SDL.h>

#include "platform/sdl/GlObject.h"

namespace bombo {

// A texture holding a copy of `surface` (any pixel format), its first row at texture row 0,
// filtered linearly and clamped at its edges.
GlTexture TextureFromSurface(SDL_Surface& surface);

}  // namespace bombo
