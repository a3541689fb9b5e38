#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>

#include "platform/sdl/UiRenderer.h"

namespace bombo {

class Fonts;
class LabelAtlas;
class QuadBatch;
class Scene;
class SceneRenderer;
class Sprites;
class TextTextures;
class ViewTarget;

// Draws a whole frame of a scene: a backdrop, the 3D view, the 2D interface over it. Owns the
// fonts, the text and label textures and the sprites it draws with.
class Renderer {
 public:
  // Loads the fonts from "<assets>/fonts" and looks for sprites in "<assets>/sprites"; an OpenGL
  // 3.3 context must be current. Throws std::runtime_error when the fonts or shaders fail.
  explicit Renderer(const std::filesystem::path& assets);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws `scene` (or only the backdrop, when null) into the current framebuffer of `size`
  // pixels, `stepFraction` of a physics step past the last one.
  void Draw(Scene* scene, glm::ivec2 size, float stepFraction,
            const UiRenderer::Pointer& pointer = {});

  // Whether the interface is drawn in two passes round the 3D view, so that neither the view
  // nor the interface shades what a later solid rect of the interface covers (on unless turned
  // off; off draws the same picture at a higher cost, for comparisons).
  void SetInterfaceMask(bool on) { interfaceMask_ = on; }

  // Leaves out layers of the frame to measure what each costs: SceneRenderer::Layer bits for the
  // view's, kInterface for the interface (all drawn unless told otherwise).
  static constexpr unsigned kInterface = 1u << 8;
  void SkipLayers(unsigned skipped);

  // The share of the window's pixels across that the 3D view is drawn at (1, all of them, unless
  // told): drawn at fewer pixels into a framebuffer of its own, then laid smoothed over the
  // window, while the interface and its text are drawn at every pixel the window has.
  void SetViewScale(float scale) { viewScale_ = glm::clamp(scale, 0.25f, 1.0f); }
  float ViewScale() const { return viewScale_; }
  // The view scale for a screen of `density` pixels to each of the window's points, when the
  // view is drawn at most ViewDensity() pixels a point; 0, the default, sets no such bound. Under
  // Chromium's software renderer at three device pixels a CSS px the framebuffer of its own cost
  // more than the view's pixels it saved (tools/web/frames.js --densities 3,2,1.5 measures it),
  // so the view is drawn at every pixel unless a bound is set.
  float ViewScaleFor(float density) const {
    return viewDensity_ > 0.0f && density > viewDensity_ ? viewDensity_ / density : 1.0f;
  }
  float ViewDensity() const { return viewDensity_; }
  void SetViewDensity(float density) { viewDensity_ = glm::max(density, 0.0f); }

  // The backdrop's colour at a height of the window, 0 at the top and 1 at the bottom.
  static glm::vec3 Backdrop(float fromTop);

  // The 3D part, for where things were drawn.
  const SceneRenderer& Scene3D() const { return *scene_; }
  // The captions' textures.
  const TextTextures& Texts() const { return *texts_; }

 private:
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<TextTextures> texts_;
  std::unique_ptr<Sprites> sprites_;
  std::unique_ptr<QuadBatch> quads_;
  std::unique_ptr<LabelAtlas> labels_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  bool interfaceMask_ = true;
  std::unique_ptr<ViewTarget> viewTarget_;
  float viewScale_ = 1.0f;
  float viewDensity_ = 0.0f;
  bool interface_ = true;
  bool softwareRaster_ = false;
};

}  // namespace bombo
