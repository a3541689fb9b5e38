#include "platform/sdl/DrawList.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace bombo {

namespace {

constexpr std::size_t Order(Visual::Mesh mesh) {
  return static_cast<std::size_t>(mesh);
}

}  // namespace

glm::mat4 DrawList::DrawnMatrix(const SceneObject& object, const glm::mat4& parentDrawn,
                                float stepFraction) {
  // A moving body is drawn between its last two physics poses, unless game code placed it in
  // the last step (a ball the extractor pulls): then it is drawn like any other object.
  const PhysicsBody* body = object.Body();
  if (body && body->Enabled() && !body->IsTrigger() && (body->IsDynamic() || body->IsKinematic()) &&
      !object.MovedInLastStep()) {
    const float f = std::clamp(stepFraction, 0.0f, 1.0f);
    const glm::vec3 position = glm::mix(body->PreviousPosition(), body->Position(), f);
    const glm::quat rotation = glm::slerp(body->PreviousRotation(), body->Rotation(), f);
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation),
                      glm::vec3(object.WorldScale()));
  }
  return parentDrawn * object.DrawnLocalMatrix(stepFraction);
}

bool DrawList::HasMesh(Visual::Mesh mesh) {
  switch (mesh) {
    case Visual::Mesh::Sphere:
    case Visual::Mesh::Box:
    case Visual::Mesh::Cylinder:
    case Visual::Mesh::Tube:
    case Visual::Mesh::DrumShell:
      return true;
    case Visual::Mesh::None:
    case Visual::Mesh::Custom:
      break;
  }
  return false;
}

void DrawList::Gather(const Scene& scene, glm::vec3 eye, float stepFraction,
                      const LabelCell& labelCell) {
  eye_ = eye;
  opaque_.clear();
  seeThrough_.clear();
  balls_.clear();
  billboards_.clear();
  Collect(scene.Root(), glm::mat4(1.0f), stepFraction, labelCell);
  std::stable_sort(opaque_.begin(), opaque_.end(),
                   [](const Item& a, const Item& b) { return Order(a.mesh) < Order(b.mesh); });
  std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
  instances_.clear();
  for (const auto& item : opaque_) instances_.push_back(item.instance);
  for (const auto& item : seeThrough_) instances_.push_back(item.instance);
  instances_.insert(instances_.end(), balls_.begin(), balls_.end());
}

void DrawList::Collect(const SceneObject& object, const glm::mat4& parentDrawn, float fraction,
                       const LabelCell& labelCell) {
  if (!object.ActiveSelf()) return;
  const glm::mat4 drawn = DrawnMatrix(object, parentDrawn, fraction);
  if (const Visual* visual = object.GetVisual()) {
    const glm::vec3 centre(drawn[3]);
    if (visual->mesh == Visual::Mesh::None) {
      if (!visual->label.empty()) {
        const float scale = glm::length(glm::vec3(drawn[1]));
        billboards_.push_back(
            {centre, kLabelHeight * scale, labelCell(visual->label), visual->color});
      }
    } else if (HasMesh(visual->mesh)) {
      Item item{visual->mesh, glm::dot(centre - eye_, centre - eye_), {}};
      item.instance.model = glm::scale(drawn, visual->size);
      item.instance.color = visual->color;
      const bool sphere = visual->mesh == Visual::Mesh::Sphere;
      if (sphere && !visual->label.empty())
        item.instance.label = static_cast<float>(labelCell(visual->label));
      const bool seeThrough = visual->transparent || visual->color.a < 1.0f;
      const bool round = visual->size.x == visual->size.y && visual->size.y == visual->size.z;
      if (seeThrough)
        seeThrough_.push_back(item);
      else if (sphere && round)
        balls_.push_back(item.instance);
      else
        opaque_.push_back(item);
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    Collect(*object.Child(i), drawn, fraction, labelCell);
}

}  // namespace bombo
