#pragma once

#include <epoxy/gl.h>

#include <utility>

namespace bombo {

// The kinds of OpenGL object a GlObject can own.
enum class GlKind { Buffer, VertexArray, Texture, Shader, Program, Framebuffer, Renderbuffer };

// Owns one OpenGL object name and deletes it with the right call when it goes; moves, never
// copies. The context that made it must still be current when it is destroyed.
template <GlKind Kind>
class GlObject {
 public:
  // Owns nothing.
  GlObject() = default;
  // Takes ownership of `name`.
  explicit GlObject(GLuint name) : name_(name) {}
  ~GlObject() { Reset(); }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;
  GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  GlObject& operator=(GlObject&& other) noexcept {
    if (this != &other) {
      Reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }

  // Makes a new object of this kind (shaders and programs are made by their own calls).
  static GlObject Generate() {
    GLuint name = 0;
    if constexpr (Kind == GlKind::Buffer) glGenBuffers(1, &name);
    if constexpr (Kind == GlKind::VertexArray) glGenVertexArrays(1, &name);
    if constexpr (Kind == GlKind::Texture) glGenTextures(1, &name);
    if constexpr (Kind == GlKind::Framebuffer) glGenFramebuffers(1, &name);
    if constexpr (Kind == GlKind::Renderbuffer) glGenRenderbuffers(1, &name);
    return GlObject(name);
  }

  // The name OpenGL knows the object by; 0 when empty.
  GLuint Name() const { return name_; }
  // Whether an object is owned.
  explicit operator bool() const { return name_ != 0; }

  // Deletes the owned object, if any.
  void Reset() {
    if (!name_) return;
    if constexpr (Kind == GlKind::Buffer) glDeleteBuffers(1, &name_);
    if constexpr (Kind == GlKind::VertexArray) glDeleteVertexArrays(1, &name_);
    if constexpr (Kind == GlKind::Texture) glDeleteTextures(1, &name_);
    if constexpr (Kind == GlKind::Shader) glDeleteShader(name_);
    if constexpr (Kind == GlKind::Program) glDeleteProgram(name_);
    if constexpr (Kind == GlKind::Framebuffer) glDeleteFramebuffers(1, &name_);
    if constexpr (Kind == GlKind::Renderbuffer) glDeleteRenderbuffers(1, &name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
};

// An owned buffer object.
using GlBuffer = GlObject<GlKind::Buffer>;
// An owned vertex array object.
using GlVertexArray = GlObject<GlKind::VertexArray>;
// An owned texture.
using GlTexture = GlObject<GlKind::Texture>;
// An owned shader stage.
using GlShader = GlObject<GlKind::Shader>;
// An owned linked program.
using GlProgram = GlObject<GlKind::Program>;
// An owned framebuffer object.
using GlFramebuffer = GlObject<GlKind::Framebuffer>;
// An owned renderbuffer.
using GlRenderbuffer = GlObject<GlKind::Renderbuffer>;

}  // namespace bombo
