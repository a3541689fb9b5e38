#include "platform/scene/CameraView.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiInput.h"

namespace bombo {

CameraView::CameraView(glm::vec3 eye, glm::quat turn, glm::vec2 windowSize)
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
  projection_ = glm::perspective(vertical, aspect, 0.05f, 60.0f);
  viewProjection_ = projection_ * view_;
}

CameraView CameraView::Of(const Scene& scene, glm::vec2 windowSize) {
  if (const SceneObject* camera = FindCamera(scene))
    return CameraView(camera->Position(), camera->Rotation(), windowSize);
  return CameraView(glm::vec3(0.0f, 0.0f, -3.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), windowSize);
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
