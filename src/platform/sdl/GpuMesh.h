#pragma once

#include <cstddef>
#include <glm/glm.hpp>

#include "platform/sdl/GlObject.h"

namespace bombo {

struct MeshData;

// One drawn copy of a mesh: where it is, its colour, and the label cell printed on it (negative
// for none). Laid out as the per-instance vertex attributes of the lit shader.
struct MeshInstance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  float label = -1.0f;
  float padding[3] = {0.0f, 0.0f, 0.0f};
};

// A mesh in GPU memory, drawn many times in one call: its vertices and indices, and a vertex
// array that reads the per-copy data from an instance buffer.
class GpuMesh {
 public:
  // Uploads `data`.
  explicit GpuMesh(const MeshData& data);

  // Draws `count` copies whose MeshInstance records start at record `first` of `instances`.
  void DrawInstances(GLuint instances, std::size_t first, std::size_t count) const;
  // How many triangles one copy has.
  std::size_t TriangleCount() const { return static_cast<std::size_t>(indexCount_) / 3; }

 private:
  GlVertexArray vertexArray_;
  GlBuffer vertices_;
  GlBuffer indices_;
  GLsizei indexCount_ = 0;
};

}  // namespace bombo
