#include "platform/sdl/LabelAtlas.h"

#include <algorithm>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/TextureClear.h"

namespace bombo {

namespace {

constexpr int kAtlasPixels = LabelAtlas::kCellsPerRow * LabelAtlas::kCellPixels;
// Room left round a label so that filtering never reaches a neighbour.
constexpr int kMargin = 6;

}  // namespace

// The texture is made empty and cleared where it lives, on the GPU: no picture of nothing is
// sent to it, and its smaller levels are made once, when the first labels are in (Bind).
LabelAtlas::LabelAtlas(Fonts& fonts) : fonts_(fonts), texture_(GlTexture::Generate()) {
  glBindTexture(GL_TEXTURE_2D, texture_.Name());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasPixels, kAtlasPixels, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 4);
  ClearTexture(texture_.Name(), glm::vec4(0.0f));
}

// Cells run row by row: cell 10 is column 2 of row 1, giving (0.25, 0.125, 0.125, 0.125).
glm::vec4 LabelAtlas::CellRect(int cell) {
  const float size = 1.0f / kCellsPerRow;
  return {static_cast<float>(cell % kCellsPerRow) * size,
          static_cast<float>(cell / kCellsPerRow) * size, size, size};
}

void LabelAtlas::Bind() {
  glBindTexture(GL_TEXTURE_2D, texture_.Name());
  // Once for all the labels a frame brought, not once per label.
  if (stale_) glGenerateMipmap(GL_TEXTURE_2D);
  stale_ = false;
}

// Gives 0 for a cell whose label could not be drawn, as well as for an unknown one.
float LabelAtlas::InkWidth(int cell) const {
  auto found = inkWidths_.find(cell);
  return found == inkWidths_.end() ? 0.0f : found->second;
}

int LabelAtlas::Cell(std::string_view label) {
  if (label.empty()) return -1;
  if (auto found = cells_.find(label); found != cells_.end()) return found->second;
  // Cells are never given back, so the count is also the next free index, up to 63.
  const int cell = static_cast<int>(cells_.size());
  if (cell >= kCellsPerRow * kCellsPerRow) return -1;
  // Recorded before drawing, so a label that fails keeps a blank cell and is not tried again every
  // frame.
  cells_.emplace(std::string(label), cell);

  SdlSurface text = fonts_.Render(label, kGlyphPixels, UiAlignment::Center, true);
  if (!text) return cell;
  // A label too wide for its cell is shrunk to fit.
  const int room = kCellPixels - 2 * kMargin;
  SdlSurface fitted(
      SDL_CreateRGBSurfaceWithFormat(0, kCellPixels, kCellPixels, 32, SDL_PIXELFORMAT_RGBA32));
  if (!fitted) return cell;
  SDL_FillRect(fitted.get(), nullptr, 0);
  // Never enlarges. With 116 pixels of room, a 145 x 100 text scales by 0.8 to 116 x 80 and lands
  // at (6, 24).
  const float scale = std::min({1.0f, static_cast<float>(room) / static_cast<float>(text->w),
                                static_cast<float>(room) / static_cast<float>(text->h)});
  SDL_Rect target{0, 0, static_cast<int>(static_cast<float>(text->w) * scale),
                  static_cast<int>(static_cast<float>(text->h) * scale)};
  target.x = (kCellPixels - target.w) / 2;
  target.y = (kCellPixels - target.h) / 2;
  // Copies colour and alpha as they are. Blending onto the clear surface would darken the soft
  // edges of the white text.
  SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_NONE);
  SDL_BlitScaled(text.get(), nullptr, fitted.get(), &target);
  inkWidths_[cell] = static_cast<float>(target.w) / static_cast<float>(kCellPixels);

  glBindTexture(GL_TEXTURE_2D, texture_.Name());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Row length counts pixels, hence the pitch over 4 bytes, and covers any padding in the
  // surface's rows. It is context-wide state, so it goes back to 0 afterwards to leave other
  // uploads unaffected.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, fitted->pitch / 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, (cell % kCellsPerRow) * kCellPixels,
                  (cell / kCellsPerRow) * kCellPixels, kCellPixels, kCellPixels, GL_RGBA,
                  GL_UNSIGNED_BYTE, fitted->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  stale_ = true;
  return cell;
}

}  // namespace bombo
