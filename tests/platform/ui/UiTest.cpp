#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TestGame.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"

namespace bombo {
namespace {

const glm::vec2 kFullHd{1920.0f, 1080.0f};
// 5:4: the 16:9 reference is two thirds its size, with bands of 152 pixels above and below.
const glm::vec2 kFiveByFour{1280.0f, 1024.0f};

// A loaded empty scene with a canvas, and the names of the buttons pressed, in order.
struct Screen {
  Screen() : scene(t.Load([](Scene&) {})), canvas(scene.Create("Canvas")) {}

  UiElement& AddButton(SceneObject& parent, const std::string& name, glm::vec2 centre,
                       glm::vec2 size) {
    UiElement& ui = AddElement(parent, name, centre, size);
    ui.SetKind(UiKind::Button);
    ui.OnPress([this, name] { pressed.push_back(name); });
    return ui;
  }

  UiElement& AddElement(SceneObject& parent, const std::string& name, glm::vec2 centre,
                        glm::vec2 size) {
    SceneObject& object = parent.AddChild(name);
    object.SetLocalPosition({centre, 0.0f});
    UiElement& ui = object.AddUi();
    ui.SetSize(size);
    return ui;
  }

  bool PressReference(glm::vec2 point) { return PressAt(scene, point, kFullHd); }

  test::TestGame t;
  Scene& scene;
  SceneObject& canvas;
  std::vector<std::string> pressed;
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(UiInput, WindowPixelsMapToTheReferenceScreenFittedAndCentred) {
  struct Case {
    glm::vec2 window;
    glm::vec2 pixel;
    glm::vec2 reference;
  };
  const Case cases[] = {
      {kFullHd, {100, 200}, {100, 200}},
      {{960, 540}, {480, 270}, {960, 540}},      // half size, same shape
      {kFiveByFour, {0, 152}, {0, 0}},           // letterbox: the top band ends at 152
      {kFiveByFour, {1280, 872}, {1920, 1080}},  // and the bottom one starts at 872
      {kFiveByFour, {640, 50}, {960, -153}},     // a pixel in the band lies off the screen
      {{2560, 1080}, {320, 0}, {0, 0}},          // pillarbox: 320-pixel bands left and right
      {{2560, 1080}, {100, 540}, {-220, 540}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.window.x << "x" << c.window.y << " at " << c.pixel.x << "," << c.pixel.y);
    ExpectNear(WindowToReference(c.pixel, c.window), c.reference);
    ExpectNear(ReferenceToWindow(c.reference, c.window), c.pixel);
  }
  // A window with no area has no reference screen in it.
  ExpectNear(WindowToReference({10, 10}, {0, 0}), {-1, -1});
  ExpectNear(WindowToReference({10, 10}, {1280, 0}), {-1, -1});
}

TEST(UiInput, APressHitsTheButtonUnderItAtEveryWindowSize) {
  Screen s;
  s.AddButton(s.canvas, "Play", {960, 540}, {200, 100});
  s.AddButton(s.canvas, "Quit", {1500, 900}, {200, 100});
  s.AddButton(s.canvas, "Top", {960, 80}, {400, 160});
  struct Case {
    glm::vec2 window;
    glm::vec2 pixel;
    const char* hit;  // empty: nothing
  };
  // The 5:4 pixels are where the buttons appear with the letterbox; stretching the reference
  // over the whole window instead would miss Quit and hit Top from the band.
  const Case cases[] = {
      {kFullHd, {960, 540}, "Play"},     {kFullHd, {1599, 949}, "Quit"},
      {kFullHd, {1600, 950}, ""},        {kFullHd, {960, 10}, "Top"},
      {kFiveByFour, {640, 512}, "Play"}, {kFiveByFour, {1000, 752}, "Quit"},
      {kFiveByFour, {640, 160}, "Top"},  {kFiveByFour, {640, 100}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.window.x << "x" << c.window.y << " at " << c.pixel.x << "," << c.pixel.y);
    s.pressed.clear();
    const std::string expected = c.hit;
    EXPECT_EQ(PressAt(s.scene, c.pixel, c.window), !expected.empty());
    EXPECT_EQ(s.pressed,
              expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
  }
}

TEST(UiInput, HiddenOrNonInteractableButtonsAreNotPressed) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& group, UiElement& button, bool off)> set;
  };
  const Case cases[] = {
      {"hidden button", [](SceneObject&, UiElement& b, bool off) { b.Owner().SetActive(!off); }},
      {"hidden parent", [](SceneObject& g, UiElement&, bool off) { g.SetActive(!off); }},
      {"not interactable", [](SceneObject&, UiElement& b, bool off) { b.SetInteractable(!off); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    SceneObject& group = s.canvas.AddChild("Group");
    UiElement& button = s.AddButton(group, "Ok", {960, 540}, {200, 100});
    c.set(group, button, true);
    EXPECT_EQ(HitTest(s.scene, {960, 540}), nullptr);
    EXPECT_FALSE(s.PressReference({960, 540}));
    EXPECT_FALSE(button.Press());
    EXPECT_TRUE(s.pressed.empty());
    // Undoing the one change is enough for the same press to land.
    c.set(group, button, false);
    EXPECT_EQ(HitTest(s.scene, {960, 540}), &button);
    EXPECT_TRUE(s.PressReference({960, 540}));
    EXPECT_EQ(s.pressed, std::vector<std::string>{"Ok"});
  }
}

TEST(UiInput, APanelDrawnOverAButtonTakesItsPress) {
  struct Case {
    const char* name;
    bool panelDrawnAfter;
    bool panelShown;
    bool catches;
    bool buttonPressed;
  };
  const Case cases[] = {
      {"panel on top", true, true, true, false},
      {"panel underneath", false, true, true, true},
      {"hidden panel", true, false, true, true},
      {"panel that lets presses through", true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    const auto addPanel = [&] {
      UiElement& panel = s.AddElement(s.canvas, "Panel", {960, 540}, {800, 600});
      panel.SetCatchesPresses(c.catches);
      panel.Owner().SetActive(c.panelShown);
      // A button on the panel is drawn over it, so it always takes its own presses.
      s.AddButton(panel.Owner(), "OnPanel", {0, 250}, {100, 50});
    };
    if (!c.panelDrawnAfter) addPanel();
    s.AddButton(s.canvas, "Under", {960, 540}, {200, 100});
    if (c.panelDrawnAfter) addPanel();

    UiElement* under = FindButton(s.scene, "Under");
    EXPECT_EQ(HitTest(s.scene, {960, 540}), c.buttonPressed ? under : nullptr);
    EXPECT_EQ(s.PressReference({960, 540}), c.buttonPressed);
    EXPECT_EQ(s.pressed.size(), c.buttonPressed ? 1u : 0u);
    // Off the button but on the panel nothing is pressed either way.
    EXPECT_FALSE(s.PressReference({700, 300}));
    s.pressed.clear();
    EXPECT_EQ(s.PressReference({960, 790}), c.panelShown);
    EXPECT_EQ(s.pressed,
              c.panelShown ? std::vector<std::string>{"OnPanel"} : std::vector<std::string>{});
  }
}

TEST(UiElement, AChildButtonMovesAndShrinksWithItsPanel) {
  Screen s;
  UiElement& panel = s.AddElement(s.canvas, "Panel", {960, 540}, {800, 600});
  UiElement& button = s.AddButton(panel.Owner(), "Ok", {200, 0}, {100, 100});
  ASSERT_TRUE(s.PressReference({1160, 540}));

  panel.Owner().SetLocalScale(0.5f);
  panel.Owner().SetLocalPosition({900, 500, 0});
  // Centre 900 + 200 * 0.5 across, 500 down; half the size.
  const glm::vec4 rect = button.ReferenceRect();
  EXPECT_FLOAT_EQ(rect.x, 975.0f);
  EXPECT_FLOAT_EQ(rect.y, 475.0f);
  EXPECT_FLOAT_EQ(rect.z, 50.0f);
  EXPECT_FLOAT_EQ(rect.w, 50.0f);
  s.pressed.clear();
  EXPECT_FALSE(s.PressReference({1160, 540}));  // where it was
  EXPECT_FALSE(s.PressReference({1040, 500}));  // inside its unscaled size, outside its new one
  EXPECT_TRUE(s.PressReference({1000, 500}));
  EXPECT_TRUE(PressAt(s.scene, ReferenceToWindow({980, 520}, kFiveByFour), kFiveByFour));
  EXPECT_EQ(s.pressed, (std::vector<std::string>{"Ok", "Ok"}));
}

TEST(UiElement, ASliderPressedAtAPointTakesTheValueThereAndNotifies) {
  Screen s;
  UiElement& slider = s.AddElement(s.canvas, "Volume", {960, 540}, {400, 40});
  slider.SetKind(UiKind::Slider);
  std::vector<float> changes;
  slider.OnChange([&](float value) { changes.push_back(value); });

  // 25% of the way across: 760 + 100.
  const glm::vec2 pixel = ReferenceToWindow({860, 540}, kFiveByFour);
  EXPECT_EQ(HitTest(s.scene, WindowToReference(pixel, kFiveByFour)), &slider);
  EXPECT_TRUE(PressAt(s.scene, pixel, kFiveByFour));
  EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0], 0.25f, 1e-4f);

  // Dragging past the ends stops at them; a silent set tells no one.
  EXPECT_TRUE(slider.SetValueAtPoint({2000, 540}));
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
  slider.SetValue(0.5f, false);
  EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
  EXPECT_EQ(changes.size(), 2u);
  slider.SetValue(0.5f);  // no change, no news
  EXPECT_EQ(changes.size(), 2u);
  slider.SetInteractable(false);
  EXPECT_FALSE(slider.SetValueAtPoint({760, 540}));
  EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
}

TEST(UiElement, FillAndSliderValueStayBetweenZeroAndOne) {
  struct Case {
    float set;
    float expected;
  };
  const Case cases[] = {
      {0.3f, 0.3f},
      {-0.5f, 0.0f},
      {1.5f, 1.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
      {std::numeric_limits<float>::infinity(), 1.0f},
  };
  Screen s;
  UiElement& ui = s.AddElement(s.canvas, "Bar", {0, 0}, {10, 10});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    ui.SetFill(0.7f);
    ui.SetFill(c.set);
    EXPECT_FLOAT_EQ(ui.Fill(), c.expected);
    ui.SetValue(0.7f);
    ui.SetValue(c.set);
    EXPECT_FLOAT_EQ(ui.Value(), c.expected);
  }
}

TEST(UiElement, PressHandlersRunInOrderEachAsItsOwnCallback) {
  Screen s;
  UiElement& button = s.AddElement(s.canvas, "Go", {960, 540}, {200, 100});
  button.SetKind(UiKind::Button);
  Handle<SceneObject> ball(&s.scene.Create("Ball"));
  std::vector<std::string> seen;
  button.OnPress([&] { seen.push_back("first"); });
  button.OnPress([&] {
    ball.Get()->Destroy();
    // Marked, but still here until this handler returns.
    seen.push_back(ball ? "second" : "second lost the ball");
  });
  button.OnPress([&] { seen.push_back(ball ? "third sees the ball" : "third"); });
  EXPECT_TRUE(s.PressReference({960, 540}));
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(UiElement, AButtonDestroyedByItsHandlerRunsNoFurtherHandlers) {
  Screen s;
  UiElement& button = s.AddButton(s.canvas, "Close", {960, 540}, {200, 100});
  Handle<SceneObject> object(&button.Owner());
  int later = 0;
  button.OnPress([&] { object.Get()->Destroy(); });
  button.OnPress([&] { ++later; });
  EXPECT_TRUE(s.PressReference({960, 540}));
  EXPECT_FALSE(object);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(s.pressed, std::vector<std::string>{"Close"});
  EXPECT_FALSE(s.PressReference({960, 540}));
}

TEST(UiInput, FindButtonFindsShownAndHiddenButtonsByName) {
  Screen s;
  s.AddElement(s.canvas, "Ok", {0, 0}, {10, 10});  // an image of the same name comes first
  SceneObject& dialog = s.canvas.AddChild("Dialog");
  UiElement& ok = s.AddButton(dialog, "Ok", {0, 0}, {10, 10});
  UiElement& cancel = s.AddButton(dialog, "Cancel", {0, 0}, {10, 10});
  dialog.SetActive(false);
  EXPECT_EQ(FindButton(s.scene, "Ok"), &ok);
  EXPECT_EQ(FindButton(s.scene, "Cancel"), &cancel);
  EXPECT_EQ(FindButton(s.scene, "Dialog"), nullptr);
  EXPECT_EQ(FindButton(s.scene, "Missing"), nullptr);
  // Found while hidden, but not pressable until shown.
  EXPECT_FALSE(FindButton(s.scene, "Ok")->Press());
  dialog.SetActive(true);
  EXPECT_TRUE(FindButton(s.scene, "Ok")->Press());
  EXPECT_EQ(s.pressed, std::vector<std::string>{"Ok"});
}

}  // namespace
}  // namespace bombo
