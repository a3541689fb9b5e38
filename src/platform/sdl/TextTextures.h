#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/GlObject.h"
#include "platform/ui/UiElement.h"

namespace bombo {

class Fonts;

// The interface's captions, each drawn once per text, size and layout into a shared texture and
// kept while it is used: captions that stay on screen cost nothing to make again, and all of
// them draw from one texture, so the interface takes a few draw calls instead of one each. The
// shared texture holds coverage only; it reads as white with that coverage in alpha.
class TextTextures {
 public:
  // One caption's picture.
  struct Picture {
    GLuint texture = 0;
    glm::vec4 uv{0.0f};  // left, top, right, bottom in the texture
    glm::ivec2 size{0};  // pixels
  };

  // Draws captions with `fonts`, which must outlive this; an OpenGL context must be current.
  explicit TextTextures(Fonts& fonts);

  // The picture of `text` at `pixelSize`, lines sitting by `alignment`, one glyph per line when
  // `vertical`; drawn on first use. Null when there is nothing to draw.
  const Picture* Get(std::string_view text, int pixelSize, UiAlignment alignment, bool vertical);
  // Ends a frame. Captions go only between frames: when the shared texture is filling up, it is
  // emptied, and the captions still in use are drawn again as they are asked for.
  void EndFrame();

  // The shared texture's side, in pixels.
  static constexpr int kSide = 2048;
  // How many captions are kept.
  std::size_t Count() const { return entries_.size(); }
  // How many captions were ever drawn.
  std::size_t Drawn() const { return drawn_; }
  // How many times the shared texture was emptied.
  std::size_t Resets() const { return resets_; }

 private:
  struct Entry {
    Picture picture;
    GlTexture own;  // a caption that did not fit has a texture of its own until the next reset
  };
  struct Shelf {
    int top = 0;
    int height = 0;
    int used = 0;  // pixels taken from the left
  };
  // A place for a w x h rect in the shared texture, or nothing.
  bool Place(int width, int height, glm::ivec2& at);
  void Reset();

  Fonts& fonts_;
  GlTexture atlas_;
  std::vector<Shelf> shelves_;
  int shelvesBottom_ = 0;
  std::map<std::string, Entry, std::less<>> entries_;
  std::size_t drawn_ = 0;
  std::size_t resets_ = 0;
  std::size_t area_ = 0;
  std::string key_;
  std::vector<std::uint32_t> coverage_;  // RGBA texels, one caption's
};

}  // namespace bombo
