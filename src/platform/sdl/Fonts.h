#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string_view>

#include "platform/sdl/SdlSurface.h"
#include "platform/ui/UiElement.h"

namespace bombo {

// The game's typefaces, opened once per pixel size, and text drawn with them into pictures.
// SDL2_ttf must be set up (SdlSession) while it lives.
class Fonts {
 public:
  // Uses the regular and bold faces in these files; throws std::runtime_error when either is
  // unreadable.
  Fonts(std::filesystem::path regular, std::filesystem::path bold);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // White text with its coverage in alpha, one line per "\n", lines sitting by `alignment`, in
  // RGBA bytes (SDL_PIXELFORMAT_RGBA32); null for empty text or a font that cannot draw it.
  SdlSurface Render(std::string_view utf8, int pixelSize, UiAlignment alignment, bool bold = false);
  // The size in pixels of the picture Render makes of this text: the widest line by the lines'
  // height. Zero for empty text or a font that cannot measure it.
  glm::ivec2 Measure(std::string_view utf8, int pixelSize, bool bold = false);
  // How many font sizes are open.
  std::size_t OpenSizes() const { return fonts_.size(); }

 private:
  struct Close {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  TTF_Font* At(int pixelSize, bool bold);

  std::filesystem::path regular_;
  std::filesystem::path bold_;
  std::map<std::pair<int, bool>, std::unique_ptr<TTF_Font, Close>> fonts_;
};

}  // namespace bombo
