/*
 * Opens font files at the sizes asked for and turns text into pictures or measurements. Render and
 * Measure both get their font from At, which keeps each size and weight open in a map for the life
 * of the object. Both clamp the size in the same way, so a text is measured with the font it is
 * drawn with.
 */
#include "platform/sdl/Fonts.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace bombo {

Fonts::Fonts(std::filesystem::path regular, std::filesystem::path bold)
    : regular_(std::move(regular)), bold_(std::move(bold)) {
  // Opening one size now makes a missing or broken font file fail here, at start-up.
  if (!At(32, false) || !At(32, true))
    throw std::runtime_error("cannot open the fonts in " + regular_.parent_path().string() + ": " +
                             TTF_GetError());
}

Fonts::~Fonts() = default;

// The map owns the font, and the returned pointer stays good as long as this object lives. A
// failed open is not remembered, so the next call tries again.
TTF_Font* Fonts::At(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second.get();
  TTF_Font* font = TTF_OpenFont((bold ? bold_ : regular_).c_str(), pixelSize);
  if (!font) return nullptr;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.emplace(key, font);
  return font;
}

SdlSurface Fonts::Render(std::string_view utf8, int pixelSize, UiAlignment alignment, bool bold) {
  if (utf8.empty() || pixelSize <= 0) return nullptr;
  TTF_Font* font = At(std::clamp(pixelSize, 1, 512), bold);
  if (!font) return nullptr;
  // Alignment is a setting of the shared font, so the last caller's choice must be replaced on
  // every call.
  TTF_SetFontWrappedAlign(font, alignment == UiAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : alignment == UiAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
  // A string_view need not end in a zero byte, which SDL_ttf relies on.
  const std::string text(utf8);
  // A wrap length of 0 breaks lines only at "\n".
  SdlSurface drawn(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, 0));
  if (!drawn) return nullptr;
  return SdlSurface(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

glm::ivec2 Fonts::Measure(std::string_view utf8, int pixelSize, bool bold) {
  if (utf8.empty() || pixelSize <= 0) return glm::ivec2(0);
  TTF_Font* font = At(std::clamp(pixelSize, 1, 512), bold);
  if (!font) return glm::ivec2(0);
  glm::ivec2 size(0);
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = utf8.find('\n', from);
    const std::string line(utf8.substr(from, end == std::string_view::npos ? end : end - from));
    int width = 0, height = 0;
    // An empty line adds no width but still takes its height, so "a\n\nb" measures three lines
    // high.
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &width, &height) != 0)
      return glm::ivec2(0);
    size.x = std::max(size.x, width);
    size.y += TTF_FontLineSkip(font);
    if (end == std::string_view::npos) break;
    from = end + 1;
  }
  return size;
}

}  // namespace bombo
