#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/scene/CameraView.h"
#include "platform/scene/Visual.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/GlObject.h"
#include "platform/sdl/GpuMesh.h"
#include "platform/sdl/ShaderProgram.h"

namespace bombo {

class LabelAtlas;
class QuadBatch;
class Scene;
class SceneObject;

// Draws the 3D part of a scene: every shown object's Visual, lit per pixel (flat see-through
// things at their corners, where their light barely changes across a face), seen from the
// scene's camera object. Opaque things go first, one instanced call per mesh (the balls in one
// call, each a sphere traced per pixel on a square), then the labels standing in the view, then
// the see-through things back to front (DrawList gathers them). Bodies the physics moves are
// drawn between their last two steps, so motion is smooth at any frame rate.
class SceneRenderer {
 public:
  // The camera's vertical field of view, in degrees, at the interface's shape and wider.
  static constexpr float kFieldOfView = CameraView::kFieldOfView;

  // The layers of the view, each of which can be left out to measure what it costs (all drawn
  // unless told otherwise; a picture without one is for comparisons only).
  enum Layer : unsigned {
    kSeeThrough = 1u << 0,  // the glass and the other see-through meshes
    kShadows = 1u << 1,     // the soft shadows
    kLabels = 1u << 2,      // the labels standing in the view
    kGlows = 1u << 3,       // the lights facing the eye
  };

  // What the last frame drew.
  struct Stats {
    std::size_t objects = 0;    // visuals drawn
    std::size_t triangles = 0;  // mesh triangles drawn
    int drawCalls = 0;          // instanced mesh draws
  };

  // Makes the meshes and the shader; an OpenGL 3.3 context must be current.
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws `scene` into the current framebuffer of `size` pixels, `stepFraction` of a physics
  // step past the last one; `backdrop` draws what lies behind everything, at the far plane,
  // once the opaque things are drawn.
  void Draw(Scene& scene, glm::ivec2 size, float stepFraction, LabelAtlas& labels, QuadBatch& quads,
            const std::function<void()>& backdrop);

  // The camera of a scene: its object "CamaraPadre/Camara", else the first shown object named
  // "Camara"; null when there is none (the view then looks at the origin from -z).
  static const SceneObject* FindCamera(const Scene& scene);
  // World to clip space as the last frame saw it.
  const glm::mat4& ViewProjection() const { return viewProjection_; }
  // The window pixel (origin top-left) a world point was drawn at in the last frame.
  glm::vec2 ToWindow(glm::vec3 world) const;
  // What the last frame drew.
  const Stats& LastStats() const { return stats_; }
  // Leaves out the layers in `skipped` (Layer bits) from the next frame on.
  void SkipLayers(unsigned skipped) { skipped_ = skipped; }

 private:
  CameraView DrawnView(const Scene& scene, float stepFraction) const;
  void DrawMeshes(const std::vector<DrawList::Item>& items, std::size_t offset, bool seeThrough);
  void SetViewUniforms(const glm::mat4& projection);
  void DrawBalls();
  void DrawBillboards(glm::quat turn, LabelAtlas& labels, QuadBatch& quads);
  void DrawShadows(QuadBatch& quads);
  void DrawGlows(glm::quat turn, QuadBatch& quads);
  static GlTexture BlobTexture();
  const GpuMesh* MeshFor(Visual::Mesh mesh) const;

  // Without and with labels, for opaque and for see-through meshes.
  std::array<ShaderProgram, 2> meshes_;
  std::array<ShaderProgram, 2> glassMeshes_;
  ShaderProgram ballProgram_;
  std::unique_ptr<GpuMesh> sphere_, square_, box_, cylinder_, tube_, drumShell_, ring_;
  GlBuffer instances_;
  GlTexture blob_;
  DrawList list_;
  CameraView view3d_{glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec2(1.0f)};
  glm::mat4 view_{1.0f};
  glm::mat4 viewProjection_{1.0f};
  glm::vec3 eye_{0.0f};
  glm::ivec2 size_{1, 1};
  Stats stats_;
  unsigned skipped_ = 0;
};

}  // namespace bombo
