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
  // The colour drawn, as a texture that samples smoothly.
  GLuint Texture() const { return color_.Name(); }

 private:
  GlFramebuffer framebuffer_;
  GlTexture color_;
  GlRenderbuffer depth_;
  glm::ivec2 size_{0};
  bool complete_ = false;
};

}  // namespace bombo
