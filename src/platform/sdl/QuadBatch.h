#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/sdl/GlObject.h"
#include "platform/sdl/ShaderProgram.h"

namespace bombo {

// Flat, unlit quads (interface rects, captions, pictures, labels standing in the 3D view),
// gathered and drawn in as few calls as their textures allow, in the order they were added.
class QuadBatch {
 public:
  // How a quad's texture is read.
  enum class Shape { Picture, Disc, Ring };

  // One quad. Corners run top-left, top-right, bottom-right, bottom-left; uv is the texture
  // rect (left, top, right, bottom) mapped onto them.
  struct Quad {
    std::array<glm::vec3, 4> corners;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    std::array<glm::vec4, 4> colors;
    Shape shape = Shape::Picture;
  };

  QuadBatch();

  // Starts a run of quads placed by `transform` (to clip space).
  void Begin(const glm::mat4& transform);
  // Adds a quad tinting `texture` (0: a plain quad of its colours).
  void Add(GLuint texture, const Quad& quad);
  // An axis-aligned rect from (left, top) to (right, bottom) in one colour.
  static Quad Rect(glm::vec4 rect, glm::vec4 color, glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f});
  // Draws what was added since the last flush.
  void Flush();
  // How many draw calls Flush made since the counter was last read.
  int TakeDrawCalls();

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    float shape;
  };

  ShaderProgram plain_;
  ShaderProgram discs_;
  ShaderProgram pictures_;
  GLint plainTransform_ = -1;
  GLint discTransform_ = -1;
  GLint pictureTransform_ = -1;
  GLint picture_ = -1;
  glm::mat4 transform_{1.0f};
  GlVertexArray vertexArray_;
  GlBuffer vertices_;
  GlBuffer indices_;
  std::vector<Vertex> pending_;
  GLuint texture_ = 0;
  bool solid_ = false;
  bool disc_ = false;
  int drawCalls_ = 0;
};

}  // namespace bombo
