/*
 * Uploads sphere, cylinder and square meshes once, then redraws them each frame through a single
 * shader program. Draw sets the camera and the per-pass uniforms, and DrawMesh adds a model matrix
 * and colour for each call. The passes depend on their order: opaque balls fill the depth buffer,
 * the blended drum tests against it without writing, and flat quads go on top with the test off.
 */
#include "ReferenceScene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/sdl/MeshData.h"

namespace bombo {

namespace {

// The model's 3 x 3 part may turn normals here because the balls scale evenly; the fragment shader
// restores unit length.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel) * aNormal;
  gl_Position = uViewProjection * world;
}
)";

// Blinn-Phong with one light and an ambient; `uLit` 0 draws the flat colour (the quads).
constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEye;
uniform float uLit;
out vec4 fragColor;
void main() {
  if (uLit < 0.5) {
    fragColor = uColor;
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = normalize(vec3(-0.4, 0.8, -0.45));
  vec3 v = normalize(uEye - vWorld);
  vec3 h = normalize(light + v);
  float diffuse = max(dot(n, light), 0.0);
  float specular = pow(max(dot(n, h), 0.0), 32.0) * 0.4;
  fragColor = vec4(uColor.rgb * (0.25 + diffuse) + vec3(specular), uColor.a);
}
)";

// In front of the block on negative z, the side the light also comes from.
constexpr glm::vec3 kEye{0.0f, 0.0f, -2.2f};

// With a buffer bound, OpenGL reads the pointer argument as a byte offset into it.
const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

// Needs a normal for every position, and indices that fit 16 bits.
ReferenceScene::Mesh ReferenceScene::Upload(const MeshData& data) {
  Mesh mesh{GlVertexArray::Generate(), GlBuffer::Generate(), GlBuffer::Generate(),
            static_cast<GLsizei>(data.indices.size())};
  std::vector<float> interleaved;
  for (std::size_t i = 0; i < data.positions.size(); ++i) {
    const glm::vec3 p = data.positions[i], n = data.normals[i];
    // Six floats a vertex, so the stride is 24 bytes and the normal starts at byte 12.
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  glBindVertexArray(mesh.vertexArray.Name());
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.Name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), Offset(3 * sizeof(float)));
  // The vertex array records this binding, so it must be bound here; DrawMesh then binds the array
  // alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.Name());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return mesh;
}

ReferenceScene::ReferenceScene()
    : lit_("reference", kVertex, kFragment),
      sphere_(Upload(MeshData::Sphere(kSlices, kStacks))),
      cylinder_(Upload(MeshData::Cylinder(48))),
      square_(Upload(MeshData::Square())) {}

// Three indices make a triangle: a ball's 1,536 triangles are 4,608 indices, and 25 balls give
// 38,400 triangles before the drum and quads.
std::size_t ReferenceScene::Triangles() const {
  return static_cast<std::size_t>(kSpheres * sphere_.indexCount + cylinder_.indexCount +
                                  kQuads * square_.indexCount) /
         3;
}

// Sets uniforms on the program in use, so lit_.Use() must come first. Leaves the mesh's vertex
// array bound.
void ReferenceScene::DrawMesh(const Mesh& mesh, const glm::mat4& model, glm::vec4 color) const {
  glUniformMatrix4fv(lit_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
  glUniform4fv(lit_.Uniform("uColor"), 1, glm::value_ptr(color));
  glBindVertexArray(mesh.vertexArray.Name());
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
}

void ReferenceScene::Draw(glm::ivec2 size, float seconds) {
  glViewport(0, 0, size.x, size.y);
  glClearColor(0.10f, 0.12f, 0.18f, 1.0f);
  // glClear leaves depth untouched while depth writes are masked off.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The height must not be zero; 1280 x 720 gives 1.78.
  const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
  viewProjection_ = glm::perspective(glm::radians(40.0f), aspect, 0.05f, 60.0f) *
                    glm::lookAt(kEye, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  lit_.Use();
  glUniformMatrix4fv(lit_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform3fv(lit_.Uniform("uEye"), 1, glm::value_ptr(kEye));

  // The balls: lit, opaque, depth-tested.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUniform1f(lit_.Uniform("uLit"), 1.0f);
  for (int i = 0; i < kSpheres; ++i) {
    // Integer division picks the row: ball 7 is column 2, row 1, at (0, -0.16, 0.05).
    const glm::vec3 at{(i % 5 - 2) * 0.16f, (i / 5 - 2) * 0.16f, 0.05f * static_cast<float>(i % 3)};
    const glm::mat4 model = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at),
                                                   seconds + 0.3f * i, glm::vec3(0.3f, 1.0f, 0.2f)),
                                       glm::vec3(0.15f));
    DrawMesh(sphere_, model, glm::vec4(0.2f + 0.03f * i, 0.5f, 0.9f - 0.03f * i, 1.0f));
  }

  // The drum: a see-through cylinder of 1 m round them, both walls blended.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Without depth writes neither wall can hide the other, while balls in front still cover the far
  // wall.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  DrawMesh(cylinder_, glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, 0.45f)),
           glm::vec4(0.7f, 0.8f, 0.9f, 0.25f));

  // The interface: 60 flat quads of 120 x 60 pixels in two bands, over everything.
  glDisable(GL_DEPTH_TEST);
  glUniform1f(lit_.Uniform("uLit"), 0.0f);
  // With an identity matrix the models place the quads straight in clip space, which is 2 units
  // wide: 120 of 1280 pixels become 0.1875.
  glUniformMatrix4fv(lit_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
  const glm::vec2 quad = glm::vec2(120.0f, 60.0f) / glm::vec2(size) * 2.0f;
  for (int i = 0; i < kQuads; ++i) {
    // Rows 0 to 2 step down from the top, 3 to 5 up from the bottom: quad 37 is column 7, row 3,
    // at (0.5, -0.9).
    const int column = i % 10, row = i / 10;
    const glm::vec2 at{-0.9f + 0.2f * column,
                       row < 3 ? 0.9f - 0.15f * row : -0.9f + 0.15f * (row - 3)};
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(at, 0.0f)), glm::vec3(quad, 1.0f));
    DrawMesh(square_, model, glm::vec4(0.95f, 0.8f, 0.2f, 0.9f));
  }
  // Depth test and culling stay off until the next Draw enables them.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace bombo
