#include "platform/sdl/TextTextures.h"

#include <algorithm>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/TextureClear.h"

namespace bombo {

namespace {

// The text with a line break between every two code points (and none kept from the original):
// how a vertical caption is laid out.
std::string OneGlyphPerLine(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (text[i] == '\n') continue;
    const bool startsCodePoint = (byte & 0xC0u) != 0x80u;
    if (startsCodePoint && !out.empty()) out.push_back('\n');
    out.push_back(text[i]);
  }
  return out;
}

// A caption's texture: white, with the glyphs' coverage as alpha. It is stored as RGBA rather
// than as one channel read through a swizzle because WebGL2, the browser's OpenGL ES 3.0, has no
// texture swizzles.
void CoverageTexture(GLuint texture, int width, int height, const void* pixels) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // Captions are drawn a texel to a pixel, at whole pixels: the nearest texel is the exact one,
  // and a software renderer reads one texel instead of four.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// White texels, transparent.
constexpr std::uint32_t kClear = 0x00FFFFFFu;

// Shelves are kept for rects at least this share of their height, so short captions do not
// waste the room of tall ones.
constexpr float kShelfFit = 0.75f;
// A gap of empty pixels round each caption keeps filtering from reaching its neighbours.
constexpr int kGap = 1;

}  // namespace

// Made empty and cleared on the GPU to transparent white (kClear): nothing is sent for it.
TextTextures::TextTextures(Fonts& fonts) : fonts_(fonts), atlas_(GlTexture::Generate()) {
  CoverageTexture(atlas_.Name(), kSide, kSide, nullptr);
  ClearTexture(atlas_.Name(), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
}

bool TextTextures::Place(int width, int height, glm::ivec2& at) {
  if (width > kSide || height > kSide) return false;
  for (auto& shelf : shelves_) {
    if (height <= shelf.height && height >= shelf.height * kShelfFit &&
        shelf.used + width <= kSide) {
      at = {shelf.used, shelf.top};
      shelf.used += width;
      return true;
    }
  }
  if (shelvesBottom_ + height > kSide) return false;
  shelves_.push_back({shelvesBottom_, height, width});
  at = {0, shelvesBottom_};
  shelvesBottom_ += height;
  return true;
}

void TextTextures::Reset() {
  entries_.clear();
  shelves_.clear();
  shelvesBottom_ = 0;
  area_ = 0;
  ++resets_;
}

const TextTextures::Picture* TextTextures::Get(std::string_view text, int pixelSize,
                                               UiAlignment alignment, bool vertical) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  key_.assign(text);
  key_ += '\x1f';
  key_ += std::to_string(pixelSize);
  key_ += static_cast<char>('0' + static_cast<int>(alignment));
  key_ += vertical ? 'v' : 'h';
  if (auto found = entries_.find(key_); found != entries_.end())
    return found->second.picture.texture ? &found->second.picture : nullptr;

  Entry entry;
  ++drawn_;
  SdlSurface surface = vertical
                           ? fonts_.Render(OneGlyphPerLine(text), pixelSize, UiAlignment::Center)
                           : fonts_.Render(text, pixelSize, alignment);
  if (surface) {
    // The caption's coverage with its gap round it.
    const int width = surface->w + 2 * kGap, height = surface->h + 2 * kGap;
    coverage_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kClear);
    auto* texels = reinterpret_cast<std::uint8_t*>(coverage_.data());
    for (int y = 0; y < surface->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
      for (int x = 0; x < surface->w; ++x)
        texels[static_cast<std::size_t>((y + kGap) * width + x + kGap) * 4 + 3] = row[x * 4 + 3];
    }
    glm::ivec2 at;
    Picture& picture = entry.picture;
    picture.size = {surface->w, surface->h};
    if (Place(width, height, at)) {
      glBindTexture(GL_TEXTURE_2D, atlas_.Name());
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                      coverage_.data());
      const glm::vec2 inside = glm::vec2(at + kGap) / static_cast<float>(kSide);
      picture.texture = atlas_.Name();
      picture.uv = {inside, inside + glm::vec2(picture.size) / static_cast<float>(kSide)};
      area_ += static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    } else {
      // No room until the next reset: this caption gets a texture of its own.
      entry.own = GlTexture::Generate();
      CoverageTexture(entry.own.Name(), width, height, coverage_.data());
      const glm::vec2 texel = 1.0f / glm::vec2(width, height);
      picture.texture = entry.own.Name();
      picture.uv = {texel * static_cast<float>(kGap),
                    texel * (glm::vec2(picture.size) + static_cast<float>(kGap))};
    }
  }
  auto placed = entries_.emplace(key_, std::move(entry)).first;
  return placed->second.picture.texture ? &placed->second.picture : nullptr;
}

void TextTextures::EndFrame() {
  // Emptied between frames, never inside one, so that no caption already drawn from it this
  // frame is overwritten before the frame is shown.
  const std::size_t capacity = static_cast<std::size_t>(kSide) * kSide;
  const bool full = shelvesBottom_ > kSide * 7 / 8 || area_ > capacity * 3 / 4;
  bool spilled = false;
  for (const auto& [key, entry] : entries_) spilled = spilled || entry.own;
  if (full || spilled) Reset();
}

}  // namespace bombo
