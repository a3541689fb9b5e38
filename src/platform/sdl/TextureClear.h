#pragma once

#include <glm/glm.hpp>

#include "platform/sdl/GlObject.h"

namespace bombo {

// Fills level 0 of the 2D texture `texture` with `colour` where it lives, on the GPU, through a
// framebuffer of its own: a texture that starts empty needs no picture of nothing sent from
// memory. The framebuffer and clear colour bound before are put back.
void ClearTexture(GLuint texture, glm::vec4 colour);

}  // namespace bombo
