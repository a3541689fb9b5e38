/*
 * Clears a texture by attaching it to a short-lived framebuffer, saving the context state this
 * changes and restoring it afterwards.
 */
#include "platform/sdl/TextureClear.h"

namespace bombo {

void ClearTexture(GLuint texture, glm::vec4 colour) {
  GLint drawn = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawn);
  GLfloat before[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, before);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glClearColor(colour.r, colour.g, colour.b, colour.a);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(before[0], before[1], before[2], before[3]);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawn));
  // Deleting the framebuffer only detaches the texture, which keeps its new contents.
  glDeleteFramebuffers(1, &framebuffer);
}

}  // namespace bombo
