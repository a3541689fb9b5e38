/*
 * Loads pictures from disk on demand and caches the outcome by name, failures included, so a name
 * reaches the disk once. Map nodes do not move, so returned pointers stay valid as more pictures
 * load.
 */
#include "platform/sdl/Sprites.h"

#include <SDL_image.h>

#include "platform/sdl/SdlSurface.h"
#include "platform/sdl/SurfaceTexture.h"

namespace bombo {

const Sprites::Picture* Sprites::Get(std::string_view name) {
  if (name.empty()) return nullptr;
  auto found = pictures_.find(name);
  if (found == pictures_.end()) {
    Picture picture;
    const auto file = folder_ / (std::string(name) + ".png");
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) {
      SdlSurface surface(IMG_Load(file.c_str()));
      if (surface) {
        picture.texture = TextureFromSurface(*surface);
        picture.size = {surface->w, surface->h};
      }
    }
    // A missing or unreadable file is stored with an empty texture, which the return below turns
    // into null.
    found = pictures_.emplace(std::string(name), std::move(picture)).first;
  }
  return found->second.texture ? &found->second : nullptr;
}

}  // namespace bombo
