#pragma once

#include <glm/glm.hpp>

namespace bombo {

// One drawn copy of a mesh: where it is, its colour, and the label cell printed on it (negative
// for none). Laid out as the per-instance vertex attributes of the lit shader.
struct MeshInstance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  float label = -1.0f;
  float padding[3] = {0.0f, 0.0f, 0.0f};
};

}  // namespace bombo
