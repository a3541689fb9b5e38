/*
 * Builds a GLSL program from two bodies: each gets the context's header and is compiled, then both
 * are linked. The constructor does all of this and throws on failure, so a constructed object
 * holds a linked program. A context must be current throughout, since even the header depends on
 * it.
 */
#include "platform/sdl/ShaderProgram.h"

#include <stdexcept>
#include <vector>

namespace bombo {

namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminating zero; with no log, the single zero byte yields an
  // empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

constexpr std::string_view kDesktopHeader = "#version 330 core\n";
// Everything in high precision, as on the desktop: positions in metres and depths need it.
constexpr std::string_view kEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";

}  // namespace

std::string_view ShaderProgram::Header() {
  return epoxy_is_desktop_gl() ? kDesktopHeader : kEsHeader;
}

GlShader ShaderProgram::Compile(GLenum stage, std::string_view body) const {
  GlShader shader(glCreateShader(stage));
  // Joined into one string because glShaderSource, given no lengths, reads up to a zero byte,
  // which a string_view does not promise. OpenGL copies the text, so the string may go afterwards.
  const std::string source = std::string(Header()) + std::string(body);
  const char* text = source.c_str();
  glShaderSource(shader.Name(), 1, &text, nullptr);
  glCompileShader(shader.Name());
  GLint ok = GL_FALSE;
  glGetShaderiv(shader.Name(), GL_COMPILE_STATUS, &ok);
  if (!ok)
    throw std::runtime_error("shader " + name_ +
                             (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " +
                             InfoLog(shader.Name(), false));
  return shader;
}

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexBody,
                             std::string_view fragmentBody)
    : name_(name) {
  GlShader vertex = Compile(GL_VERTEX_SHADER, vertexBody);
  GlShader fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody);
  program_ = GlProgram(glCreateProgram());
  glAttachShader(program_.Name(), vertex.Name());
  glAttachShader(program_.Name(), fragment.Name());
  glLinkProgram(program_.Name());
  GLint ok = GL_FALSE;
  glGetProgramiv(program_.Name(), GL_LINK_STATUS, &ok);
  // A linked program no longer needs its shaders, and one still attached would linger after being
  // deleted. Detaching comes before the check so that it happens on failure too.
  glDetachShader(program_.Name(), vertex.Name());
  glDetachShader(program_.Name(), fragment.Name());
  if (!ok) throw std::runtime_error("program " + name_ + ": " + InfoLog(program_.Name(), true));
}

void ShaderProgram::Use() const {
  glUseProgram(program_.Name());
}

// The lookup works without Use, but glUniform calls write to the current program. They ignore a
// location of -1.
GLint ShaderProgram::Uniform(const char* name) const {
  return glGetUniformLocation(program_.Name(), name);
}

}  // namespace bombo
