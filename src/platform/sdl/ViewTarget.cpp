/*
 * Keeps an offscreen colour and depth framebuffer that Bind builds and selects and DrawOver
 * stretches onto framebuffer 0, so DrawOver belongs after a Bind that returned true.
 */
#include "platform/sdl/ViewTarget.h"

namespace bombo {

bool ViewTarget::Bind(glm::ivec2 size) {
  // A failed build is remembered too: the same size again skips this block and returns false,
  // until another size is asked for.
  if (size != size_ || !framebuffer_) {
    size_ = size;
    framebuffer_ = GlFramebuffer::Generate();
    color_ = GlTexture::Generate();
    glBindTexture(GL_TEXTURE_2D, color_.Name());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    depth_ = GlRenderbuffer::Generate();
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.Name(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.Name());
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  // Runs on every call, since DrawOver leaves framebuffer 0 bound.
  glBindFramebuffer(GL_FRAMEBUFFER, complete_ ? framebuffer_.Name() : 0);
  return complete_;
}

void ViewTarget::DrawOver(glm::ivec2 size) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.Name());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // From 960x540 to 1920x1080, each source pixel spreads over 2x2. Only colour is copied: OpenGL
  // refuses GL_LINEAR for depth.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace bombo
