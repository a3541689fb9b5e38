/*
 * Turns a scene tree into the flat lists one frame is drawn from. Gather empties the lists, then
 * Collect walks the tree from the root, passing each object's drawn matrix to its children and
 * putting its look in one list by kind. Shadow casters and receivers are only noted on the way,
 * because CastShadows needs them all before it can pair them. Sorting comes last, and the instance
 * buffer is then filled in that sorted order.
 */
#include "platform/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace bombo {

namespace {

// The enum's own order serves as the sort key. Its values don't matter, only that equal meshes end
// up side by side.
constexpr std::size_t Order(Visual::Mesh mesh) {
  return static_cast<std::size_t>(mesh);
}

// `drawn` turned about its centre so that its -z faces the eye and its y stands up: a racked
// ball's number, read from the camera.
glm::mat4 FacingEye(const glm::mat4& drawn, glm::vec3 eye) {
  const glm::vec3 centre(drawn[3]);
  // The object's rotation is dropped here, so its scale is read back from the first column. This
  // holds only for a scale that is the same on all axes.
  const float scale = glm::length(glm::vec3(drawn[0]));
  const glm::vec3 away = glm::normalize(centre - eye);
  // World up with its part along the view direction removed, which leaves it square to `away`.
  // Looking straight up or down nothing is left to normalize, so z stands in.
  glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f) - away * away.y;
  up = glm::length(up) > 1e-4f ? glm::normalize(up) : glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 side = glm::cross(up, away);
  return {glm::vec4(side * scale, 0.0f), glm::vec4(up * scale, 0.0f), glm::vec4(away * scale, 0.0f),
          glm::vec4(centre, 1.0f)};
}

// How far above a surface a shadow fades out, in metres.
constexpr float kShadowReach = 1.2f;

}  // namespace

glm::mat4 DrawList::DrawnMatrix(const SceneObject& object, const glm::mat4& parentDrawn,
                                float stepFraction) {
  // A moving body is drawn between its last two physics poses, unless game code placed it in
  // the last step (a ball the extractor pulls): then it is drawn like any other object.
  const PhysicsBody* body = object.Body();
  // Disabled, trigger and static bodies fall through and follow their parent's drawn matrix.
  if (body && body->Enabled() && !body->IsTrigger() && (body->IsDynamic() || body->IsKinematic()) &&
      !object.MovedInLastStep()) {
    // Beyond 0..1 the mix would overshoot the two known poses.
    const float f = std::clamp(stepFraction, 0.0f, 1.0f);
    const glm::vec3 position = glm::mix(body->PreviousPosition(), body->Position(), f);
    const glm::quat rotation = glm::slerp(body->PreviousRotation(), body->Rotation(), f);
    // The body's pose stands in for the whole parent chain, so `parentDrawn` is not applied and
    // the scale has to be the world one.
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
    case Visual::Mesh::Ring:
      return true;
    case Visual::Mesh::None:
    case Visual::Mesh::Custom:
      break;
  }
  return false;
}

void DrawList::Gather(const Scene& scene, glm::vec3 eye, float stepFraction,
                      const LabelCell& labelCell) {
  // Set before Collect, which measures depth and turns camera-facing objects from it.
  eye_ = eye;
  opaque_.clear();
  seeThrough_.clear();
  balls_.clear();
  billboards_.clear();
  glows_.clear();
  casters_.clear();
  receivers_.clear();
  Collect(scene.Root(), glm::mat4(1.0f), stepFraction, labelCell);
  CastShadows();
  // Items lit per pixel come first (false sorts before true), then each group is ordered by mesh.
  // The stable sort keeps scene order within a run.
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    return std::pair(a.corners, Order(a.mesh)) < std::pair(b.corners, Order(b.mesh));
  });
  // Blending mixes with what is already drawn, so the farthest must come first.
  std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
  instances_.clear();
  for (const auto& item : opaque_) instances_.push_back(item.instance);
  for (const auto& item : seeThrough_) instances_.push_back(item.instance);
  // A list's position gives its offset in the buffer: with 10 opaque and 3 see-through items, the
  // balls start at record 13.
  instances_.insert(instances_.end(), balls_.begin(), balls_.end());
}

void DrawList::Collect(const SceneObject& object, const glm::mat4& parentDrawn, float fraction,
                       const LabelCell& labelCell) {
  // An inactive object takes its whole subtree with it, whereas a hidden visual drops only its own
  // drawing and shadow and its children are still visited.
  if (!object.ActiveSelf()) return;
  const glm::mat4 drawn = DrawnMatrix(object, parentDrawn, fraction);
  if (const Visual* visual = object.GetVisual(); visual && !visual->hidden) {
    const glm::vec3 centre(drawn[3]);
    if (visual->shadow > 0.0f) casters_.push_back({centre, visual->shadow});
    // This matrix maps the unit cube to the box, so CastShadows can test against plain 0.5 limits.
    if (visual->takesShadows) receivers_.push_back(glm::scale(drawn, visual->size));
    if (visual->glows) {
      glows_.push_back({centre, visual->size.x * glm::length(glm::vec3(drawn[0])), visual->color});
    } else if (visual->mesh == Visual::Mesh::None) {
      if (!visual->label.empty()) {
        const float scale = glm::length(glm::vec3(drawn[1]));
        billboards_.push_back(
            {centre, kLabelHeight * scale, labelCell(visual->label), visual->color});
      }
    } else if (HasMesh(visual->mesh)) {
      Item item{visual->mesh, glm::dot(centre - eye_, centre - eye_), {}, visual->litAtCorners};
      item.instance.model =
          glm::scale(visual->facesCamera ? FacingEye(drawn, eye_) : drawn, visual->size);
      item.instance.color = visual->color;
      const bool sphere = visual->mesh == Visual::Mesh::Sphere;
      if (sphere && !visual->label.empty())
        item.instance.label = static_cast<float>(labelCell(visual->label));
      // An alpha below 1 needs blending even when the visual isn't marked transparent.
      const bool seeThrough = visual->transparent || visual->color.a < 1.0f;
      // A sphere stretched on one axis is no longer round and is drawn as a mesh instead of a
      // ball.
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

// Each caster's shadow lies on the nearest receiving top straight below it, wider and fainter
// the higher it stands above it; a ball resting on it casts a dark small one.
void DrawList::CastShadows() {
  // Cleared ahead of the early return, so that a frame without casters or receivers keeps no old
  // shadows.
  blobs_.clear();
  if (casters_.empty() || receivers_.empty()) return;
  std::vector<glm::mat4> inverses;
  inverses.reserve(receivers_.size());
  for (const glm::mat4& box : receivers_) inverses.push_back(glm::inverse(box));
  for (const Caster& caster : casters_) {
    // Starting at the reach makes any top that far away or farther count as out of range.
    float nearest = kShadowReach;
    const glm::mat4* below = nullptr;
    glm::vec3 onTop{0.0f};
    for (std::size_t i = 0; i < receivers_.size(); ++i) {
      const glm::vec3 local(inverses[i] * glm::vec4(caster.centre, 1.0f));
      // In the box's own space its sides lie at 0.5 and its top at y = 0.5. A caster beside the
      // box or below its top gets no shadow from it.
      if (std::abs(local.x) > 0.5f || std::abs(local.z) > 0.5f || local.y < 0.5f) continue;
      const glm::vec3 top(receivers_[i] * glm::vec4(local.x, 0.5f, local.z, 1.0f));
      const float height = glm::distance(top, caster.centre);
      if (height >= nearest) continue;
      nearest = height;
      below = &receivers_[i];
      onTop = top;
    }
    if (!below) continue;
    // The gap under the caster, taking its half width as its radius. A ball 0.06 wide with its
    // centre 0.03 up has lift 0, half 0.03 and darkness 0.55. With its centre at 0.63 the lift is
    // 0.6, half grows to about 0.052 and darkness falls to 0.125.
    const float lift = std::max(0.0f, nearest - caster.width * 0.5f);
    const float half = caster.width * 0.5f * (1.0f + 1.2f * lift);
    const glm::vec3 across = glm::normalize(glm::vec3((*below)[0])) * half;
    const glm::vec3 along = glm::normalize(glm::vec3((*below)[2])) * half;
    const glm::vec3 up = glm::normalize(glm::vec3((*below)[1]));
    const float darkness = 0.55f * (1.0f - lift / kShadowReach) / (1.0f + 2.0f * lift);
    // Raised 2 mm off the surface so that the two don't fight over the same depth.
    blobs_.push_back({onTop + up * 0.002f, across, along, darkness});
  }
}

}  // namespace bombo
