/*
 * Uploads an SDL surface as an RGBA texture, converting its pixels first if needed; a failed
 * conversion gives an empty texture. The new texture is left bound.
 */
#include "platform/sdl/SurfaceTexture.h"

#include "platform/sdl/SdlSurface.h"

namespace bombo {

GlTexture TextureFromSurface(SDL_Surface& surface) {
  SdlSurface converted;
  SDL_Surface* rgba = &surface;
  if (surface.format->format != SDL_PIXELFORMAT_RGBA32) {
    converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return {};
    rgba = converted.get();
  }
  GlTexture texture = GlTexture::Generate();
  glBindTexture(GL_TEXTURE_2D, texture.Name());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Rows may be padded: a pitch of 416 bytes is 104 pixels, even if the width is 100. The setting
  // is global, so it is reset after the upload.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace bombo
