/*
 * Holds the state of one interface element and turns presses and drags into handler calls, run
 * through the owner's scene. A button only runs its press handlers. A slider runs them first, then
 * SetValueAtPoint turns the point into a fraction and SetValue stores it and tells the change
 * handlers. Since handlers can end the element's life, a handle to the owner is taken before they
 * run.
 */
#include "platform/ui/UiElement.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace bombo {
namespace {

float Clamp01(float value) {
  // std::clamp would hand NaN back unchanged, because every comparison with it is false.
  return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

UiElement::UiElement(SceneObject& owner) : owner_(owner) {}

void UiElement::SetFill(float fill) {
  fill_ = Clamp01(fill);
}

void UiElement::OnPress(std::function<void()> handler) {
  if (handler) pressHandlers_.push_back(std::move(handler));
}

bool UiElement::Press() {
  if (kind_ != UiKind::Button || !interactable_ || !owner_.ActiveInHierarchy()) return false;
  RunPressHandlers();
  return true;
}

bool UiElement::PressSliderAt(glm::vec2 referencePoint) {
  if (kind_ != UiKind::Slider || !interactable_ || !owner_.ActiveInHierarchy()) return false;
  const Handle<SceneObject> self(&owner_);
  RunPressHandlers();
  // A handler may have hidden or destroyed the slider; then the press ends with it.
  return self && SetValueAtPoint(referencePoint);
}

void UiElement::RunPressHandlers() {
  // A handler may add handlers or destroy this very button: run a copy, and stop once the
  // object is gone, since the remaining handlers were bound to what it showed.
  const auto handlers = pressHandlers_;
  const Handle<SceneObject> self(&owner_);
  // Fetched before the loop, because owner_ must not be used once a handler has destroyed the
  // object.
  Scene& scene = owner_.GetScene();
  for (const auto& handler : handlers) {
    if (!self) break;
    scene.Invoke(handler);
  }
}

void UiElement::SetValue(float value, bool notify) {
  value = Clamp01(value);
  if (value == value_) return;
  // Stored before the handlers run, so one that reads Value() sees the new value, and one that
  // sets the same value again returns early instead of recursing.
  value_ = value;
  if (!notify) return;
  const auto handlers = changeHandlers_;
  const Handle<SceneObject> self(&owner_);
  Scene& scene = owner_.GetScene();
  for (const auto& handler : handlers) {
    if (!self) break;
    scene.Invoke([&handler, value] { handler(value); });
  }
}

void UiElement::OnChange(std::function<void(float)> handler) {
  if (handler) changeHandlers_.push_back(std::move(handler));
}

bool UiElement::SetValueAtPoint(glm::vec2 referencePoint) {
  if (kind_ != UiKind::Slider || !interactable_ || !owner_.ActiveInHierarchy()) return false;
  const glm::vec4 rect = ReferenceRect();
  // Turns away zero, negative and NaN widths before the division.
  if (!(rect.z > 0.0f)) return false;
  // With left 100 and width 400, x = 200 gives 0.25, while x = 600 gives 1.25, which SetValue
  // clamps to 1.
  SetValue((referencePoint.x - rect.x) / rect.z);
  return true;
}

glm::vec4 UiElement::ReferenceRect() const {
  const glm::vec3 centre = owner_.Position();
  const glm::vec2 size = size_ * owner_.WorldScale();
  return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

bool UiElement::Contains(glm::vec2 referencePoint) const {
  const glm::vec4 rect = ReferenceRect();
  // The half-open edges keep a point on the border of two touching rects from lying in both.
  return referencePoint.x >= rect.x && referencePoint.x < rect.x + rect.z &&
         referencePoint.y >= rect.y && referencePoint.y < rect.y + rect.w;
}

bool UiElement::TakesPresses() const {
  if (!owner_.ActiveInHierarchy() || owner_.Destroying()) return false;
  // Tested before interactable_, so a disabled button that catches presses still blocks what lies
  // under it.
  if (catchesPresses_) return true;
  return interactable_ && (kind_ == UiKind::Button || kind_ == UiKind::Slider);
}

}  // namespace bombo
