#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bombo {

class Scene;
class SceneObject;

// How the scene's camera sees the world in a window of a given shape: the view and projection
// the renderer draws with, and where a world point lands in the window and on the interface's
// reference screen. The 3D view keeps the interface's frame: whatever the window's shape, the
// part of the world behind the 1920x1080 reference screen is the same, so the interface's
// panels and what they must leave in view line up at every shape (a wider window shows more
// at the sides, a narrower one more above and below).
class CameraView {
 public:
  // The vertical field of view, in degrees, at the reference shape and wider.
  static constexpr float kFieldOfView = 40.0f;

  // Seen from `eye`, turned by `turn`, in a window of `windowSize` pixels, the picture put in
  // the reference `frame` (as Scene::PictureFrame).
  CameraView(glm::vec3 eye, glm::quat turn, glm::vec2 windowSize,
             glm::vec3 frame = glm::vec3(0.0f, 0.0f, 1.0f));
  // Seen from the scene's camera (FindCamera), or from -z towards the origin when it has none,
  // in the scene's picture frame.
  static CameraView Of(const Scene& scene, glm::vec2 windowSize);
  // Where an eye looking along +z (as the scenes' cameras do) stands to show the world box from
  // `low` to `high` as large as it fits in the reference rect `rect` (left, top, right, bottom)
  // of a window of `windowSize` pixels, centred in it; the box's front face (at low.z) is the one
  // fitted. The picture is taken as framed behind the reference screen (frame (0, 0, 1)).
  static glm::vec3 Framing(glm::vec3 low, glm::vec3 high, glm::vec4 rect, glm::vec2 windowSize);
  // The camera of a scene: its object "CamaraPadre/Camara", else the first shown object named
  // "Camara"; null when there is none.
  static const SceneObject* FindCamera(const Scene& scene);

  // The eye's world position.
  glm::vec3 Eye() const { return eye_; }
  // The camera's turn.
  glm::quat Turn() const { return turn_; }
  // Eye to clip space.
  const glm::mat4& Projection() const { return projection_; }
  // World to eye space (OpenGL's: looking along -z).
  const glm::mat4& View() const { return view_; }
  // World to clip space.
  const glm::mat4& ViewProjection() const { return viewProjection_; }
  // The window pixel (origin top-left) a world point lands on.
  glm::vec2 ToWindow(glm::vec3 world) const;
  // The reference point a world point lands on.
  glm::vec2 ToReference(glm::vec3 world) const;

 private:
  // `projection` with the picture moved and scaled into `frame`.
  glm::mat4 Framed(const glm::mat4& projection, glm::vec3 frame) const;

  glm::vec3 eye_;
  glm::quat turn_;
  glm::vec2 window_;
  glm::mat4 projection_;
  glm::mat4 view_;
  glm::mat4 viewProjection_;
};

}  // namespace bombo
