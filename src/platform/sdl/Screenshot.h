#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

namespace bombo {

// A copy of what was drawn: RGBA bytes, the top row first.
class Screenshot {
 public:
  // Reads the current framebuffer of `size` pixels.
  static Screenshot Capture(glm::ivec2 size);

  // Width and height in pixels.
  glm::ivec2 Size() const { return size_; }
  // The colour of a pixel, origin top-left; black outside the picture.
  glm::u8vec4 At(int x, int y) const;
  // Writes the picture as a PNG file; false when it cannot.
  bool SavePng(const std::filesystem::path& file) const;

 private:
  glm::ivec2 size_{0};
  std::vector<std::uint8_t> pixels_;
};

}  // namespace bombo
