#pragma once

#include <string>
#include <string_view>

#include "platform/sdl/GlObject.h"

namespace bombo {

// A linked pair of shaders. Shader bodies are written without a version line, in the GLSL that
// OpenGL 3.3 core and OpenGL ES 3.0 share: the header for the current context goes in front of
// both.
class ShaderProgram {
 public:
  // What goes in front of every shader body for the current context.
  static std::string_view Header();

  // Compiles and links the two bodies; throws std::runtime_error with the compiler's log.
  ShaderProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);

  // Makes the program current.
  void Use() const;
  // The location of a uniform; -1 when the program has none of that name.
  GLint Uniform(const char* name) const;
  // The program's OpenGL name.
  GLuint Name() const { return program_.Name(); }

 private:
  GlShader Compile(GLenum stage, std::string_view body) const;

  std::string name_;
  GlProgram program_;
};

}  // namespace bombo
