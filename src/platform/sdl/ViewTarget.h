#pragma once

#include <glm/glm.hpp>

#include "platform/sdl/GlObject.h"

namespace bombo {

// A framebuffer of the renderer's own, with colour and depth, that the 3D view is drawn into at
// fewer pixels than the window has (a phone's dense screen), then laid over the window smoothed.
class ViewTarget {
 public:
  // Makes the framebuffer `size` pixels (again, when its size changed) and draws into it; false,
  // drawing into the window as before, when the driver cannot make one.
  bool Bind(glm::ivec2 size);
  // Lays what was drawn over the whole of the window's framebuffer of `size` pixels, smoothed,
  // and draws into the window's framebuffer again. A blit, which a software renderer does as a
  // copy, far cheaper than shading every pixel of the window with a texture.
  void DrawOver(glm::ivec2 size) const;

 private:
  GlFramebuffer framebuffer_;
  GlTexture color_;
  GlRenderbuffer depth_;
  glm::ivec2 size_{0};
  bool complete_ = false;
};

}  // namespace bombo
