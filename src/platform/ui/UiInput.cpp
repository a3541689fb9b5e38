/*
 * Carries a press from a window pixel to the element that acts on it. PressAt converts the pixel
 * to reference units, HitTest picks the topmost element there, and the element's own press method
 * does the rest. FitReference supplies the scale and offset for both directions of the conversion,
 * so drawing and pressing agree if both use the same window size.
 */
#include "platform/ui/UiInput.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"

namespace bombo {
namespace {

constexpr glm::vec2 kReferenceSize{kReferenceWidth, kReferenceHeight};

// How many window pixels one reference pixel covers, and where the reference screen's top-left
// corner lands in the window.
struct Fit {
  float scale;
  glm::vec2 offset;
};

Fit FitReference(glm::vec2 windowSize) {
  // The tighter side sets the scale. A 1920x1200 window gives scale 1 and offset (0, 60); an
  // upright 1080x1920 one gives 0.5625, a height of 607.5 and a top at 1312.5 instead of the
  // centred 656.25.
  const float scale =
      std::max(0.0f, std::min(windowSize.x / kReferenceSize.x, windowSize.y / kReferenceSize.y));
  glm::vec2 offset = (windowSize - kReferenceSize * scale) * 0.5f;
  if (Upright(windowSize)) offset.y = windowSize.y - kReferenceSize.y * scale;
  return {scale, offset};
}

}  // namespace

bool Upright(glm::vec2 windowSize) {
  // The width test keeps a 0x0 window from counting as upright, since 0 >= 0 holds.
  return windowSize.y >= 1.5f * windowSize.x && windowSize.x > 0.0f;
}

glm::vec2 WindowToReference(glm::vec2 pixel, glm::vec2 windowSize) {
  const Fit fit = FitReference(windowSize);
  // Written so that NaN sizes land here too.
  if (!(fit.scale > 0.0f)) return glm::vec2(-1.0f);
  return (pixel - fit.offset) / fit.scale;
}

glm::vec2 ReferenceToWindow(glm::vec2 referencePoint, glm::vec2 windowSize) {
  const Fit fit = FitReference(windowSize);
  // At scale 0 every point lands on the offset, so there is no way back through WindowToReference.
  return fit.offset + referencePoint * fit.scale;
}

UiElement* HitTest(Scene& scene, glm::vec2 referencePoint) {
  UiElement* top = nullptr;
  scene.ForEachObject([&](SceneObject& object) {
    UiElement* element = object.Ui();
    // Each later match replaces the earlier one, so the last in the walk wins.
    if (element && element->TakesPresses() && element->Contains(referencePoint)) top = element;
  });
  if (!top) return nullptr;
  const bool actionable =
      top->Interactable() && (top->Kind() == UiKind::Button || top->Kind() == UiKind::Slider);
  return actionable ? top : nullptr;
}

bool PressAt(Scene& scene, glm::vec2 pixel, glm::vec2 windowSize) {
  const glm::vec2 point = WindowToReference(pixel, windowSize);
  UiElement* element = HitTest(scene, point);
  if (!element) return false;
  // This can still be false after the handlers ran, if one of them hid or destroyed the slider.
  if (element->Kind() == UiKind::Slider) return element->PressSliderAt(point);
  return element->Press();
}

UiElement* FindButton(Scene& scene, std::string_view name) {
  UiElement* found = nullptr;
  scene.ForEachObject([&](SceneObject& object) {
    // The walk is not cut short after a match; the remaining objects are just skipped. An object
    // with the right name but no button does not end the search.
    if (found || object.Name() != name) return;
    UiElement* element = object.Ui();
    if (element && element->Kind() == UiKind::Button) found = element;
  });
  return found;
}

}  // namespace bombo
