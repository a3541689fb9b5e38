/*
 * Measures the interface as it appears in a window, without drawing it. Both listings walk the
 * scene's objects, skip what is inactive or of no interest, map each element's reference rect to
 * window units and keep what falls inside. Nothing is stored between calls, and every measure
 * divides by `density`, so it must not be zero.
 */
#include "platform/ui/UiMetrics.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"

namespace bombo {
namespace {

// A reference rect in units of the window; whether any of it lies in the window.
glm::vec4 InUnits(glm::vec4 reference, glm::vec2 window, float density) {
  // Both corners are mapped, so the offset of a letterboxed window cancels out of the size but
  // stays in the position.
  const glm::vec2 low = ReferenceToWindow({reference.x, reference.y}, window) / density;
  const glm::vec2 high =
      ReferenceToWindow({reference.x + reference.z, reference.y + reference.w}, window) / density;
  return {low, high - low};
}

bool InWindow(glm::vec4 rect, glm::vec2 window, float density) {
  // A rect with no area is never in the window, nor is one that only touches an edge.
  const glm::vec2 size = window / density;
  return rect.z > 0.0f && rect.w > 0.0f && rect.x < size.x && rect.y < size.y &&
         rect.x + rect.z > 0.0f && rect.y + rect.w > 0.0f;
}

}  // namespace

std::string ObjectPath(const SceneObject& object) {
  std::string path = object.Name();
  // Stops before the object that has no parent, so the root's name is left out; the root itself
  // still gives its own name.
  for (const SceneObject* up = object.Parent(); up && up->Parent(); up = up->Parent())
    path = up->Name() + "/" + path;
  return path;
}

std::vector<ShownControl> ShownControls(Scene& scene, glm::vec2 windowPixels, float density) {
  std::vector<ShownControl> controls;
  scene.ForEachObject([&](SceneObject& object) {
    const UiElement* ui = object.Ui();
    if (!ui || !object.ActiveInHierarchy() || !ui->Interactable()) return;
    if (ui->Kind() != UiKind::Button && ui->Kind() != UiKind::Slider) return;
    const glm::vec4 rect = InUnits(ui->ReferenceRect(), windowPixels, density);
    if (InWindow(rect, windowPixels, density)) controls.push_back({ObjectPath(object), rect});
  });
  return controls;
}

std::vector<ShownText> ShownTexts(Scene& scene, glm::vec2 windowPixels, float density) {
  std::vector<ShownText> texts;
  // Subtracting two mapped points removes the window's offset and leaves pixels per reference
  // pixel: 0.5 for a 960x540 window, so a 32 px font at world scale 1 and density 2 measures 8
  // units.
  const float scale = ReferenceToWindow({1.0f, 0.0f}, windowPixels).x -
                      ReferenceToWindow({0.0f, 0.0f}, windowPixels).x;
  scene.ForEachObject([&](SceneObject& object) {
    const UiElement* ui = object.Ui();
    if (!ui || !object.ActiveInHierarchy() || ui->Text().empty()) return;
    if (ui->TextColor().a <= 0.0f) return;
    const glm::vec4 rect = InUnits(ui->ReferenceRect(), windowPixels, density);
    const float height = ui->FontSize() * object.WorldScale() * scale / density;
    // A caption may have no rect of its own: its middle is what must be in the window.
    const glm::vec4 middle{rect.x + rect.z * 0.5f - 0.5f, rect.y + rect.w * 0.5f - 0.5f, 1.0f,
                           1.0f};
    if (InWindow(middle, windowPixels, density)) texts.push_back({ObjectPath(object), height});
  });
  return texts;
}

}  // namespace bombo
