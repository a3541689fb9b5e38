/*
 * Turns quads into vertices on the CPU and sends them to OpenGL in batches. Add appends four
 * vertices to pending_, flushing first when the new quad can't share a draw with those waiting.
 * Flush picks one of three programs from the batch's state, uploads the vertices and draws them
 * with an index buffer filled once at construction. Quads stay pending until a state change, a
 * full chunk, Begin or Flush, so a caller must end its run with Flush.
 */
#include "platform/sdl/QuadBatch.h"

#include <cstddef>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>

namespace bombo {

namespace {

// Shared by all three programs, so one vertex array serves them; the locations must match the
// attribute numbers set in the constructor.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out float vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Plain quads read no texture: most of the interface's area is plain rects, and a software
// renderer pays for every texture read.
constexpr const char* kPlainFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// Discs and rings have a program of their own: a software renderer runs both sides of a branch
// for every pixel, and the rects, the backdrop among them, cover far more of the window.
constexpr const char* kDiscFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vShape;
out vec4 fragColor;
void main() {
  // A disc (or a ring) filling the quad, its edge smoothed over about a pixel.
  vec4 color = vColor;
  vec2 p = vUv * 2.0 - 1.0;
  float r = length(p);
  float edge = max(fwidth(r), 1e-4);
  float inside = 1.0 - smoothstep(1.0 - edge, 1.0, r);
  if (vShape > 1.5) inside *= smoothstep(0.72 - edge, 0.72, r);
  color.a *= inside;
  if (color.a <= 0.0) discard;
  fragColor = color;
}
)";

// The texel is multiplied by the corner colour, so opaque white corners show the picture
// unchanged.
constexpr const char* kPictureFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vShape;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
  vec4 color = vColor * texture(uPicture, vUv);
  if (color.a <= 0.0) discard;
  fragColor = color;
}
)";

// Quads are drawn in chunks of this many, the most 16-bit indices address.
constexpr std::size_t kQuadsPerChunk = 16384;

const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

// Members are initialised in the order the header declares them: the programs must stay ahead of
// the uniform locations looked up in them.
QuadBatch::QuadBatch()
    : plain_("plain quads", kVertex, kPlainFragment),
      discs_("disc quads", kVertex, kDiscFragment),
      pictures_("pictured quads", kVertex, kPictureFragment),
      plainTransform_(plain_.Uniform("uTransform")),
      discTransform_(discs_.Uniform("uTransform")),
      pictureTransform_(pictures_.Uniform("uTransform")),
      picture_(pictures_.Uniform("uPicture")),
      vertexArray_(GlVertexArray::Generate()),
      vertices_(GlBuffer::Generate()),
      indices_(GlBuffer::Generate()) {
  std::vector<std::uint16_t> indices;
  indices.reserve(kQuadsPerChunk * 6);
  for (std::size_t q = 0; q < kQuadsPerChunk; ++q) {
    // The last quad starts at 16383 * 4 = 65532 and ends at 65535, the largest 16-bit index.
    const auto base = static_cast<std::uint16_t>(q * 4);
    // Two triangles share the diagonal from corner 0 to corner 2: quad 1 gives 4, 5, 6 and 4, 6,
    // 7.
    indices.insert(
        indices.end(),
        {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2), base,
         static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)});
  }
  glBindVertexArray(vertexArray_.Name());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  // Each pointer call records the buffer bound to GL_ARRAY_BUFFER, so Flush can refill that buffer
  // without describing the layout again.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, shape)));
  // The element buffer binding belongs to the vertex array, so it must be made while that array is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Name());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void QuadBatch::Begin(const glm::mat4& transform) {
  // Pending vertices are stored untransformed, so they must be drawn before their transform is
  // replaced.
  Flush();
  transform_ = transform;
}

QuadBatch::Quad QuadBatch::Rect(glm::vec4 rect, glm::vec4 color, glm::vec4 uv) {
  Quad quad;
  quad.corners = {glm::vec3(rect.x, rect.y, 0.0f), glm::vec3(rect.z, rect.y, 0.0f),
                  glm::vec3(rect.z, rect.w, 0.0f), glm::vec3(rect.x, rect.w, 0.0f)};
  quad.uv = uv;
  quad.colors = {color, color, color, color};
  return quad;
}

void QuadBatch::Add(GLuint texture, const Quad& quad) {
  // A plain quad with no see-through corner needs no blending, which a software renderer
  // charges for by the pixel.
  bool solid = texture == 0 && quad.shape == Shape::Picture;
  for (const auto& color : quad.colors) solid = solid && color.a >= 1.0f;
  const bool disc = texture == 0 && quad.shape != Shape::Picture;
  // Flush reads the batch state, so it must run before the new values are stored. Opaque,
  // translucent, then opaque plain quads thus take three draws, which keeps their order.
  if (texture != texture_ || solid != solid_ || disc != disc_ ||
      pending_.size() >= kQuadsPerChunk * 4)
    Flush();
  texture_ = texture;
  solid_ = solid;
  disc_ = disc;
  const glm::vec2 uvs[4] = {{quad.uv.x, quad.uv.y},
                            {quad.uv.z, quad.uv.y},
                            {quad.uv.z, quad.uv.w},
                            {quad.uv.x, quad.uv.w}};
  // Picture, Disc and Ring become 0, 1 and 2; the disc shader takes anything above 1.5 as a ring.
  const float shape = static_cast<float>(quad.shape);
  for (int i = 0; i < 4; ++i) pending_.push_back({quad.corners[i], uvs[i], quad.colors[i], shape});
}

void QuadBatch::Flush() {
  if (pending_.empty()) return;
  if (texture_) {
    pictures_.Use();
    glUniformMatrix4fv(pictureTransform_, 1, GL_FALSE, glm::value_ptr(transform_));
    glUniform1i(picture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
  } else if (disc_) {
    discs_.Use();
    glUniformMatrix4fv(discTransform_, 1, GL_FALSE, glm::value_ptr(transform_));
  } else {
    plain_.Use();
    glUniformMatrix4fv(plainTransform_, 1, GL_FALSE, glm::value_ptr(transform_));
  }
  glBindVertexArray(vertexArray_.Name());
  // Binding the vertex array doesn't restore GL_ARRAY_BUFFER, which the upload below writes to.
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
  // A fresh store each time, so the driver never waits for the previous draw to read the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pending_.size() * sizeof(Vertex)),
               pending_.data(), GL_STREAM_DRAW);
  // Blending is switched off only if the caller had it on, and put back after the draw.
  const bool blending = glIsEnabled(GL_BLEND);
  if (solid_ && blending) glDisable(GL_BLEND);
  // Four vertices make six indices: 100 quads are 400 vertices and 600 indices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(pending_.size() / 4 * 6), GL_UNSIGNED_SHORT,
                 nullptr);
  if (solid_ && blending) glEnable(GL_BLEND);
  glBindVertexArray(0);
  pending_.clear();
  ++drawCalls_;
}

// Reading resets the count; quads still pending aren't in it until they are flushed.
int QuadBatch::TakeDrawCalls() {
  const int calls = drawCalls_;
  drawCalls_ = 0;
  return calls;
}

}  // namespace bombo
