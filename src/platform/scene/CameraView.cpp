#include "platform/scene/CameraView.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiInput.h"

namespace bombo {

CameraView::CameraView(glm::vec3 eye, glm::quat turn, glm::vec2 windowSize, glm::vec3 frame)
    : eye_(eye), turn_(turn), window_(glm::max(windowSize, glm::vec2(1.0f))) {
  // The camera looks along its +z with y up and x to the right of the picture; OpenGL's eye
  // space looks along -z, so the view flips z (which turns the winding of every triangle).
  const glm::mat4 cameraWorld = glm::translate(glm::mat4(1.0f), eye) * glm::mat4_cast(turn);
  view_ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraWorld);
  const float aspect = window_.x / window_.y;
  const float reference = kReferenceWidth / kReferenceHeight;
  // Narrower than the reference screen: the view opens upwards and downwards so that it still
  // spans the reference screen's width.
  float vertical = glm::radians(kFieldOfView);
  if (aspect < reference)
    vertical = 2.0f * std::atan(std::tan(vertical * 0.5f) * reference / aspect);
  projection_ = Framed(glm::perspective(vertical, aspect, 0.05f, 60.0f), frame);
  viewProjection_ = projection_ * view_;
}

glm::mat4 CameraView::Framed(const glm::mat4& projection, glm::vec3 frame) const {
  // A reference point p is drawn at frame.xy + frame.z * p: in the window that is the pixel w
  // scaled by frame.z and moved by `shift`, an affine map of the clip space's x and y.
  const glm::vec2 shift =
      ReferenceToWindow(glm::vec2(frame), window_) - frame.z * ReferenceToWindow({0, 0}, window_);
  glm::mat4 framing(1.0f);
  framing[0][0] = framing[1][1] = frame.z;
  framing[3][0] = frame.z - 1.0f + 2.0f * shift.x / window_.x;
  framing[3][1] = 1.0f - frame.z - 2.0f * shift.y / window_.y;
  return framing * projection;
}

CameraView CameraView::Of(const Scene& scene, glm::vec2 windowSize) {
  if (const SceneObject* camera = FindCamera(scene))
    return CameraView(camera->Position(), camera->Rotation(), windowSize, scene.PictureFrame());
  return CameraView(glm::vec3(0.0f, 0.0f, -3.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), windowSize,
                    scene.PictureFrame());
}

glm::vec3 CameraView::Framing(glm::vec3 low, glm::vec3 high, glm::vec4 rect, glm::vec2 windowSize) {
  // One metre at one metre's depth: how many reference pixels it covers, and where the view's
  // axis lands; at depth d a metre covers 1/d of that.
  const CameraView probe(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), windowSize);
  const glm::vec2 axis = probe.ToReference({0.0f, 0.0f, 1.0f});
  const float perMetre = probe.ToReference({1.0f, 0.0f, 1.0f}).x - axis.x;
  const glm::vec2 box = glm::max(glm::vec2(high - low), glm::vec2(1e-3f));
  const glm::vec2 room{rect.z - rect.x, rect.w - rect.y};
  const float scale = std::min(room.x / box.x, room.y / box.y);  // reference pixels per metre
  const glm::vec2 centre = glm::vec2(low + high) * 0.5f;
  const glm::vec2 aim = glm::vec2(rect.x + rect.z, rect.y + rect.w) * 0.5f;
  // Reference y grows downwards, world y upwards.
  return {centre.x - (aim.x - axis.x) / scale, centre.y + (aim.y - axis.y) / scale,
          low.z - perMetre / scale};
}

const SceneObject* CameraView::FindCamera(const Scene& scene) {
  if (const SceneObject* camera = scene.Find("CamaraPadre/Camara")) return camera;
  const SceneObject* found = nullptr;
  scene.ForEachObject([&](SceneObject& object) {
    if (!found && object.Name() == "Camara" && object.ActiveInHierarchy()) found = &object;
  });
  return found;
}

glm::vec2 CameraView::ToWindow(glm::vec3 world) const {
  const glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * window_.x, (0.5f - ndc.y * 0.5f) * window_.y};
}

glm::vec2 CameraView::ToReference(glm::vec3 world) const {
  return WindowToReference(ToWindow(world), window_);
}

}  // namespace bombo
