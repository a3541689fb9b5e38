#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestGame.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"

namespace bombo {
namespace {

// A press on a slider is news of its own, before the value it brings: a game turns a sound on
// when its volume slider is touched.
TEST(UiElement, ASliderPressRunsItsPressHandlersBeforeItTakesTheValue) {
  test::TestGame t;
  Scene& scene = t.Load([](Scene&) {});
  SceneObject& object = scene.Create("Volume", &scene.Create("Canvas"));
  object.SetLocalPosition({960, 540, 0});
  UiElement& slider = object.AddUi();
  slider.SetKind(UiKind::Slider);
  slider.SetSize({400, 40});
  std::vector<std::string> events;
  slider.OnPress([&] { events.push_back("press at " + std::to_string(slider.Value())); });
  slider.OnChange([&](float value) { events.push_back("change to " + std::to_string(value)); });

  const glm::vec2 window{1920, 1080};
  EXPECT_TRUE(PressAt(scene, {860, 540}, window));  // a quarter of the way across
  EXPECT_EQ(events, (std::vector<std::string>{"press at " + std::to_string(0.0f),
                                              "change to " + std::to_string(0.25f)}));
  EXPECT_FALSE(slider.Press());  // a slider is not a button

  events.clear();
  slider.SetValueAtPoint({1060, 540});  // a drag: no press
  EXPECT_EQ(events, std::vector<std::string>{"change to " + std::to_string(0.75f)});

  events.clear();
  object.SetActive(false);
  EXPECT_FALSE(slider.PressSliderAt({860, 540}));
  object.SetActive(true);
  slider.SetInteractable(false);
  EXPECT_FALSE(slider.PressSliderAt({860, 540}));
  EXPECT_TRUE(events.empty());
}

// A press handler that hides the slider ends the press there.
TEST(UiElement, ASliderHiddenByItsPressHandlerTakesNoValue) {
  test::TestGame t;
  Scene& scene = t.Load([](Scene&) {});
  SceneObject& object = scene.Create("Volume");
  object.SetLocalPosition({960, 540, 0});
  UiElement& slider = object.AddUi();
  slider.SetKind(UiKind::Slider);
  slider.SetSize({400, 40});
  slider.OnPress([&] { object.SetActive(false); });
  EXPECT_FALSE(slider.PressSliderAt({860, 540}));
  EXPECT_EQ(slider.Value(), 0.0f);
}

}  // namespace
}  // namespace bombo
