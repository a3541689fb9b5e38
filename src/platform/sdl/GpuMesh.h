#pragma once

#include <cstddef>
#include <glm/glm.hpp>

#include "platform/sdl/GlObject.h"
#include "platform/sdl/MeshInstance.h"

namespace bombo {

struct MeshData;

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
