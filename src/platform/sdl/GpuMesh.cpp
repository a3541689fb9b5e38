/*
 * Uploads a mesh once and draws many copies of it with one call. The constructor records the
 * vertex layout and the index buffer in the vertex array, and switches on the per-copy attributes
 * without giving them a source. DrawInstances supplies that source on each call, since the
 * instance buffer and starting record vary.
 */
#include "platform/sdl/GpuMesh.h"

#include <vector>

#include "platform/sdl/MeshData.h"

namespace bombo {

namespace {

// The attribute locations the lit shader declares.
constexpr GLuint kPosition = 0, kNormal = 1, kModel = 2, kColor = 6, kLabel = 7;

// With a buffer bound, OpenGL takes the pointer argument as a byte offset into it.
const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data)
    : vertexArray_(GlVertexArray::Generate()),
      vertices_(GlBuffer::Generate()),
      indices_(GlBuffer::Generate()),
      indexCount_(static_cast<GLsizei>(data.indices.size())) {
  // Six floats per vertex, position then normal. `normals` must be at least as long as
  // `positions`, as both are read by the same index.
  std::vector<float> interleaved;
  interleaved.reserve(data.positions.size() * 6);
  for (std::size_t i = 0; i < data.positions.size(); ++i) {
    const glm::vec3 p = data.positions[i], n = data.normals[i];
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  // Bound before the rest, because the attribute set-up below is stored in whichever vertex array
  // is current.
  glBindVertexArray(vertexArray_.Name());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), Offset(0));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        Offset(3 * sizeof(float)));
  // The vertex array remembers this binding too, which is why DrawInstances never binds the
  // indices and why it must not be unbound before the array is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Name());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  // A mat4 attribute fills four locations, one per column, here 2 to 5. A divisor of 1 moves on
  // once per copy instead of once per vertex.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(kModel + column);
    glVertexAttribDivisor(kModel + column, 1);
  }
  glEnableVertexAttribArray(kColor);
  glVertexAttribDivisor(kColor, 1);
  glEnableVertexAttribArray(kLabel);
  glVertexAttribDivisor(kLabel, 1);
  glBindVertexArray(0);
}

void GpuMesh::DrawInstances(GLuint instances, std::size_t first, std::size_t count) const {
  if (count == 0) return;
  // OpenGL 3.3 has no base instance: the per-copy attributes are pointed at the first record.
  const std::size_t base = first * sizeof(MeshInstance);
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  glBindVertexArray(vertexArray_.Name());
  // The pointer calls below capture the buffer bound here, so it has to come first.
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + column * sizeof(glm::vec4)));
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(base + offsetof(MeshInstance, color)));
  glVertexAttribPointer(kLabel, 1, GL_FLOAT, GL_FALSE, stride,
                        Offset(base + offsetof(MeshInstance, label)));
  // The index type must match the 16-bit indices uploaded, and the null pointer means starting at
  // the first of them.
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(count));
  glBindVertexArray(0);
}

}  // namespace bombo
