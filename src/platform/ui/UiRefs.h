#pragma once

#include <string>

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"

namespace bombo {

// What a component does to the scene references its builder gave it. A builder may leave one
// unset (a test scene builds only what it needs), so each does nothing without its object.

inline void Show(SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void SetText(UiElement* text, const std::string& value) {
  if (text) text->SetText(value);
}

inline void SetInteractable(SceneObject* object, bool interactable) {
  if (object && object->Ui()) object->Ui()->SetInteractable(interactable);
}

}  // namespace bombo
