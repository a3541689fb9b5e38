/*
 * Finds a draw-machine button by its kept name and presses scene objects only after one shared
 * test of whether they take presses.
 */
#include "play/Controls.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"

namespace bombo {

std::string_view Controls::PathOf(std::string_view press) {
  for (const Control& control : kDrawMachine)
    if (control.press == press) return control.path;
  return {};
}

bool Controls::TakesPresses(const SceneObject* object) {
  return object && object->ActiveInHierarchy() && object->Ui() && object->Ui()->Interactable();
}

bool Controls::PressIfTaken(SceneObject* object) {
  // The test runs first, so Ui() is not null when Press() is reached.
  return TakesPresses(object) && object->Ui()->Press();
}

bool Controls::PressIfTaken(Scene& scene, std::string_view path) {
  return PressIfTaken(scene.Find(path));
}

}  // namespace bombo
