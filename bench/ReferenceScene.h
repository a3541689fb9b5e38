#pragma once

#include <cstddef>
#include <glm/glm.hpp>

#include "platform/sdl/GlObject.h"
#include "platform/sdl/ShaderProgram.h"

namespace bombo {

struct MeshData;

// The yardstick of the window benchmark: what a bare SDL2 + OpenGL program, with no renderer of
// ours, pays to draw a scene of the game's size on this machine: 25 lit spheres of 1,536
// triangles in a 5 x 5 block, a see-through cylinder round them, its axis towards the eye (a
// drum), and 60 blended quads over it all (an interface), one draw call each. A software
// renderer's speed varies by machine and by load; the game's frame is reported as a ratio to
// this one, drawn in the same run.
class ReferenceScene {
 public:
  static constexpr int kSpheres = 25;
  static constexpr int kQuads = 60;
  // The spheres' slices and stacks: 2 x 32 x 24 = 1,536 triangles each.
  static constexpr int kSlices = 32;
  static constexpr int kStacks = 25;

  // Makes the meshes and the shader; an OpenGL 3.3 or OpenGL ES 3.0 context must be current.
  ReferenceScene();

  // Draws one frame into the current framebuffer of `size` pixels, the spheres turned by
  // `seconds` so that no two frames are the same.
  void Draw(glm::ivec2 size, float seconds);
  // Triangles one frame draws.
  std::size_t Triangles() const;

 private:
  struct Mesh {
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
  };
  static Mesh Upload(const MeshData& data);
  void DrawMesh(const Mesh& mesh, const glm::mat4& model, glm::vec4 color) const;

  ShaderProgram lit_;
  Mesh sphere_, cylinder_, square_;
  glm::mat4 viewProjection_{1.0f};
};

}  // namespace bombo
