#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

#include "platform/sdl/GlObject.h"

namespace bombo {

class Fonts;

// The labels printed on 3D objects (the balls' numbers), each drawn once in bold into a cell
// of one shared texture, so that every ball can be drawn in the same call.
class LabelAtlas {
 public:
  static constexpr int kCellsPerRow = 8;
  static constexpr int kCellPixels = 128;
  // The font size labels are drawn at inside their cells.
  static constexpr int kGlyphPixels = 84;

  // An empty atlas drawing with `fonts`, which must outlive it.
  explicit LabelAtlas(Fonts& fonts);

  // The cell of `label`, drawn into the atlas on first use; -1 for an empty label or a full
  // atlas.
  int Cell(std::string_view label);
  // Binds the texture to the current unit, its smaller levels brought up to date with the cells
  // drawn since the last call; cell i covers CellRect(i) of it.
  void Bind();
  // The texture's OpenGL name.
  GLuint TextureName() const { return texture_.Name(); }
  // Cell i's rect in texture coordinates: (u, v, width, height).
  static glm::vec4 CellRect(int cell);
  // The share of a cell's width the label's ink covers, 0..1 (for sizing a billboard).
  float InkWidth(int cell) const;

 private:
  Fonts& fonts_;
  GlTexture texture_;
  std::map<std::string, int, std::less<>> cells_;
  std::map<int, float> inkWidths_;
  bool stale_ = true;  // its smaller levels are not made yet
};

}  // namespace bombo
