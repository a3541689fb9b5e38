#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

#include "platform/sdl/GlObject.h"

namespace bombo {

// The interface's pictures by sprite name: "<folder>/<name>.png", loaded on first use and kept.
// A name with no file is remembered as missing, and its element is drawn as a plain rect.
class Sprites {
 public:
  // One loaded picture.
  struct Picture {
    GlTexture texture;
    glm::ivec2 size{0};
  };

  // Looks for pictures in `folder`.
  explicit Sprites(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The picture of `name`, or null when there is no such file.
  const Picture* Get(std::string_view name);

 private:
  std::filesystem::path folder_;
  std::map<std::string, Picture, std::less<>> pictures_;
};

}  // namespace bombo
