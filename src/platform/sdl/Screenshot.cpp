/*
 * Reads the framebuffer into memory with its rows turned top first, then answers single pixels or
 * writes a PNG from that copy. Capture sets the size and the bytes together, and the readers use
 * only those, so they need no OpenGL context.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstring>

#include "platform/sdl/SdlSurface.h"

namespace bombo {

Screenshot Screenshot::Capture(glm::ivec2 size) {
  Screenshot shot;
  shot.size_ = glm::max(size, glm::ivec2(0));
  const auto rowBytes = static_cast<std::size_t>(shot.size_.x) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(shot.size_.y));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, shot.size_.x, shot.size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  shot.pixels_.resize(bottomUp.size());
  // OpenGL hands over the bottom row first, so rows are swapped end for end: with a height of 3,
  // row 0 comes from row 2.
  for (int row = 0; row < shot.size_.y; ++row)
    std::memcpy(shot.pixels_.data() + static_cast<std::size_t>(row) * rowBytes,
                bottomUp.data() + static_cast<std::size_t>(shot.size_.y - 1 - row) * rowBytes,
                rowBytes);
  return shot;
}

glm::u8vec4 Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return glm::u8vec4(0);
  const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * size_.x + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool Screenshot::SavePng(const std::filesystem::path& file) const {
  if (pixels_.empty()) return false;
  // The picture is opaque whatever alpha the framebuffer kept.
  std::vector<std::uint8_t> opaque = pixels_;
  for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
  // The surface borrows the bytes of `opaque`, which is declared first and so outlives it.
  SdlSurface surface(SDL_CreateRGBSurfaceWithFormatFrom(opaque.data(), size_.x, size_.y, 32,
                                                        size_.x * 4, SDL_PIXELFORMAT_RGBA32));
  return surface && IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

}  // namespace bombo
