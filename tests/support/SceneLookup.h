#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace bombo::test {

// Finds the objects and components of a game's current scene by path; a missing one fails the
// test where it is looked up, not later at a null pointer.
class SceneLookup {
 public:
  explicit SceneLookup(Game& game) : game_(game) {}

  Scene& scene() const { return *game_.CurrentScene(); }
  SceneObject& Object(const std::string& path) const {
    SceneObject* object = scene().Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  template <class C>
  C& Get(const std::string& path) const {
    C* component = Object(path).GetComponent<C>();
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }

 private:
  Game& game_;
};

}  // namespace bombo::test
