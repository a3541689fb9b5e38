#pragma once

#include <cmath>
#include <cstdlib>
#include <glm/glm.hpp>
#include <set>

#include "platform/scene/Scene.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Screenshot.h"

namespace bombo::test {

// How far a pixel is from the backdrop behind it, summed over red, green and blue.
inline int FromBackdrop(const Screenshot& shot, int x, int y) {
  const glm::vec3 backdrop =
      Renderer::Backdrop(static_cast<float>(y) / static_cast<float>(shot.Size().y)) * 255.0f;
  const glm::u8vec4 p = shot.At(x, y);
  return static_cast<int>(std::abs(p.r - backdrop.r) + std::abs(p.g - backdrop.g) +
                          std::abs(p.b - backdrop.b));
}

// The share of a region's pixels (a grid of samples) that are not the backdrop.
inline float Covered(const Screenshot& shot, glm::ivec4 region) {
  region = glm::clamp(region, glm::ivec4(0), glm::ivec4(shot.Size(), shot.Size()));
  int covered = 0, samples = 0;
  for (int y = region.y; y < region.w; y += 3)
    for (int x = region.x; x < region.z; x += 3) {
      ++samples;
      if (FromBackdrop(shot, x, y) > 30) ++covered;
    }
  return samples ? static_cast<float>(covered) / static_cast<float>(samples) : 0.0f;
}

// How many colours the picture has, counted in steps of 8 per channel.
inline std::size_t Colours(const Screenshot& shot) {
  std::set<int> seen;
  for (int y = 0; y < shot.Size().y; y += 2)
    for (int x = 0; x < shot.Size().x; x += 2) {
      const glm::u8vec4 p = shot.At(x, y);
      seen.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
    }
  return seen.size();
}

// How many pixels differ between two pictures of the same size.
inline int DifferingPixels(const Screenshot& a, const Screenshot& b) {
  int differing = 0;
  for (int y = 0; y < a.Size().y; ++y)
    for (int x = 0; x < a.Size().x; ++x) differing += a.At(x, y) != b.At(x, y);
  return differing;
}

// Draws `scene` twice, skipping what solid interface rects cover (UiRenderer's two passes) and not,
// and returns how many pixels the two pictures differ by: none, when the shortcut is sound.
inline int PixelsTheInterfaceMaskChanges(Renderer& renderer, Scene& scene, glm::ivec2 size,
                                         float stepFraction) {
  renderer.SetInterfaceMask(false);
  renderer.Draw(&scene, size, stepFraction);
  const Screenshot unmasked = Screenshot::Capture(size);
  renderer.SetInterfaceMask(true);
  renderer.Draw(&scene, size, stepFraction);
  const Screenshot masked = Screenshot::Capture(size);
  return DifferingPixels(unmasked, masked);
}

}  // namespace bombo::test
