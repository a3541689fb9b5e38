#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "TestGame.h"
#include "WindowFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/WindowedDriver.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"

namespace bombo {
namespace {

// The zeroed event leaves repeat at 0, so it counts as a fresh key press; a test of a held key has
// to set repeat itself.
SDL_Event Key(SDL_Keycode key, Uint16 mods = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mods;
  return event;
}

class WindowedDriverTest : public test::WindowFixture {
 protected:
  WindowedDriverTest() {
    t.Load([this](Scene& scene) {
      SceneObject& canvas = scene.Create("Canvas");
      SceneObject& button = scene.Create("BtnManual", &canvas);
      button.SetLocalPosition({960, 540, 0});
      UiElement& ui = button.AddUi();
      ui.SetKind(UiKind::Button);
      ui.SetSize({200, 100});
      ui.OnPress([this] { ++presses; });
    });
    WindowedDriver::Settings settings;
    settings.onKey = [this](Scene&, std::string_view key) {
      keys.emplace_back(key);
      return true;
    };
    driver = std::make_unique<WindowedDriver>(t.game, window(), renderer(), settings);
    window().Fingers().Release();  // the suite's window outlives each test's fingers
  }

  SDL_Event Window(Uint8 what) const {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window().Id();
    event.window.event = what;
    return event;
  }
  // Pixels are cut to whole numbers here, so a slider pressed this way can land slightly off its
  // exact value; the tests allow 0.01.
  SDL_Event Click(Uint32 type, glm::vec2 at) const {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.windowID = window().Id();
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    return event;
  }

  // A finger at a reference point, given as SDL gives touches: a share of the window.
  SDL_Event Finger(Uint32 type, glm::vec2 reference, SDL_FingerID id = 1) const {
    const glm::vec2 size(window().Size());
    // Goes through window pixels so that any bands around the reference screen are counted. In a
    // 1280 by 1024 window the reference corner {0, 0} is at pixel {0, 152}, so the share is {0,
    // 0.148} and not {0, 0}.
    const glm::vec2 at = ReferenceToWindow(reference, size) / size;
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = at.x;
    event.tfinger.y = at.y;
    event.tfinger.pressure = 1.0f;
    event.tfinger.windowID = window().Id();
    return event;
  }
  // The slider runs from 760 to 1160 across, so its value at x is (x - 760) / 400: 860 gives 0.25,
  // 960 gives 0.5 and 1060 gives 0.75. It covers 270 to 330 down, clear of the button.
  SceneObject& Slider() {
    SceneObject& object =
        t.game.CurrentScene()->Create("slider", t.game.CurrentScene()->Find("Canvas"));
    object.SetLocalPosition({960, 300, 0});
    UiElement& slider = object.AddUi();
    slider.SetKind(UiKind::Slider);
    slider.SetSize({400, 60});
    return object;
  }

  // Declared before driver, which is built on this game, so that the driver is destroyed first.
  test::TestGame t;
  std::unique_ptr<WindowedDriver> driver;
  int presses = 0;
  std::vector<std::string> keys;
};

TEST_F(WindowedDriverTest, KeysTheWindowDoesNotTakeGoToTheGameByName) {
  driver->HandleEvent(Key(SDLK_SPACE));
  // Shift does not hold a key back from the game, whereas Ctrl further down does.
  driver->HandleEvent(Key(SDLK_a, KMOD_LSHIFT));
  driver->HandleEvent(Key(SDLK_ESCAPE));
  driver->HandleEvent(Key(SDLK_F11));            // the window's own
  driver->HandleEvent(Key(SDLK_a, KMOD_LCTRL));  // the desktop's
  EXPECT_EQ(keys, (std::vector<std::string>{"Space", "A", "Escape"}));
  SDL_Event repeat = Key(SDLK_r);
  repeat.key.repeat = 1;
  driver->HandleEvent(repeat);
  EXPECT_EQ(keys.size(), 3u);  // a held key presses once
}

TEST_F(WindowedDriverTest, CtrlQAndClosingTheWindowEndTheGame) {
  // HandleEvent returns true while the game goes on and false once it should end. A plain Q is an
  // ordinary key.
  EXPECT_TRUE(driver->HandleEvent(Key(SDLK_q)));
  EXPECT_FALSE(driver->Quitting());
  EXPECT_FALSE(driver->HandleEvent(Key(SDLK_q, KMOD_LCTRL)));
  EXPECT_TRUE(driver->Quitting());

  // Each way of quitting gets a driver of its own, because the first one is already quitting and
  // its false would prove nothing.
  WindowedDriver other(t.game, window(), renderer(), {});
  EXPECT_FALSE(other.HandleEvent(Window(SDL_WINDOWEVENT_CLOSE)));
  WindowedDriver third(t.game, window(), renderer(), {});
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(third.HandleEvent(quit));
}

TEST_F(WindowedDriverTest, LosingTheFocusStopsGameTimeAndSoundUntilItComesBack) {
  driver->Frame(0.1);
  // Read after one running frame, so the test knows that Frame moves the clock before it checks
  // that a paused one does not.
  const double before = t.game.Clock().Now();
  EXPECT_GT(before, 0.0);
  driver->HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(driver->Paused());
  EXPECT_TRUE(t.game.Audio().Paused());
  driver->Frame(0.1);
  driver->Frame(0.1);
  EXPECT_EQ(t.game.Clock().Now(), before);
  EXPECT_EQ(driver->FramesDrawn(), 3u);  // still drawn, for a window shown behind others
  driver->HandleEvent(Key(SDLK_SPACE));
  EXPECT_TRUE(keys.empty());  // a paused game takes no keys
  driver->HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(driver->Paused());
  EXPECT_FALSE(t.game.Audio().Paused());
  driver->Frame(0.1);
  EXPECT_GT(t.game.Clock().Now(), before);
}

TEST_F(WindowedDriverTest, AClickPressesTheButtonUnderItOnTheNextFrame) {
  const glm::vec2 centre = ReferenceToWindow({960, 540}, glm::vec2(window().Size()));
  // HandleEvent only notes the press; the handler runs in Frame, which is why presses is still 0
  // just below.
  driver->HandleEvent(Click(SDL_MOUSEBUTTONDOWN, centre));
  EXPECT_EQ(presses, 0);
  driver->Frame(1.0 / 60.0);
  EXPECT_EQ(presses, 1);
  driver->HandleEvent(Click(SDL_MOUSEBUTTONUP, centre));
  driver->HandleEvent(Click(SDL_MOUSEBUTTONDOWN, {5, 5}));
  driver->Frame(1.0 / 60.0);
  EXPECT_EQ(presses, 1);
}

TEST_F(WindowedDriverTest, DraggingASliderMovesItsValue) {
  UiElement& slider = *Slider().Ui();
  const glm::vec2 size(window().Size());
  driver->HandleEvent(Click(SDL_MOUSEBUTTONDOWN, ReferenceToWindow({860, 300}, size)));
  driver->Frame(1.0 / 60.0);
  EXPECT_NEAR(slider.Value(), 0.25f, 0.01f);
  // The motion event names no held button, so the driver has to remember the press by itself. No
  // Frame follows, since a drag sets the value inside HandleEvent.
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = window().Id();
  const glm::vec2 to = ReferenceToWindow({1060, 300}, size);
  move.motion.x = static_cast<int>(to.x);
  move.motion.y = static_cast<int>(to.y);
  driver->HandleEvent(move);
  EXPECT_NEAR(slider.Value(), 0.75f, 0.01f);
  driver->HandleEvent(Click(SDL_MOUSEBUTTONUP, to));
  // The slider's left end: a drag still going on would bring the value down to 0.
  move.motion.x = static_cast<int>(ReferenceToWindow({760, 300}, size).x);
  driver->HandleEvent(move);
  EXPECT_NEAR(slider.Value(), 0.75f, 0.01f);  // released: no longer dragged
}

// SDL sends a touch as finger events and, unless told not to, as mouse events of its own too
// (SDL_TOUCH_MOUSEID): a tap must press once.
TEST_F(WindowedDriverTest, AFingerTapPressesTheButtonUnderItOnce) {
  const glm::vec2 centre = ReferenceToWindow({960, 540}, glm::vec2(window().Size()));
  driver->HandleEvent(Finger(SDL_FINGERDOWN, {960, 540}));
  SDL_Event mouse = Click(SDL_MOUSEBUTTONDOWN, centre);
  mouse.button.which = SDL_TOUCH_MOUSEID;
  // Both the finger and its mouse copy arrive before the one Frame, so counting both would show as
  // 2 presses.
  driver->HandleEvent(mouse);
  driver->Frame(1.0 / 60.0);
  EXPECT_EQ(presses, 1);
  driver->HandleEvent(Finger(SDL_FINGERUP, {960, 540}));
  mouse.type = SDL_MOUSEBUTTONUP;
  driver->HandleEvent(mouse);
  driver->HandleEvent(Finger(SDL_FINGERDOWN, {100, 100}));  // beside the button
  driver->Frame(1.0 / 60.0);
  EXPECT_EQ(presses, 1);
  driver->HandleEvent(Finger(SDL_FINGERUP, {100, 100}));
  // The same finger id presses again, which works only if the earlier lift ended its touch.
  driver->HandleEvent(Finger(SDL_FINGERDOWN, {960, 540}));
  driver->Frame(1.0 / 60.0);
  EXPECT_EQ(presses, 2);
}

TEST_F(WindowedDriverTest, AFingerDragsASliderAndASecondFingerDoesNot) {
  UiElement& slider = *Slider().Ui();
  driver->HandleEvent(Finger(SDL_FINGERDOWN, {860, 300}, 7));
  driver->Frame(1.0 / 60.0);
  EXPECT_NEAR(slider.Value(), 0.25f, 0.01f);
  driver->HandleEvent(Finger(SDL_FINGERMOTION, {1060, 300}, 7));
  EXPECT_NEAR(slider.Value(), 0.75f, 0.01f);
  // A second finger neither presses nor drags while the first one touches.
  driver->HandleEvent(Finger(SDL_FINGERDOWN, {960, 540}, 8));
  // Would set the slider to 0 if the second finger were followed.
  driver->HandleEvent(Finger(SDL_FINGERMOTION, {760, 300}, 8));
  driver->Frame(1.0 / 60.0);
  EXPECT_EQ(presses, 0);
  EXPECT_NEAR(slider.Value(), 0.75f, 0.01f);
  // Lifting the second finger must not end the first one's drag: the next motion still moves the
  // slider to 0.5.
  driver->HandleEvent(Finger(SDL_FINGERUP, {960, 540}, 8));
  driver->HandleEvent(Finger(SDL_FINGERMOTION, {960, 300}, 7));
  EXPECT_NEAR(slider.Value(), 0.5f, 0.01f);
  driver->HandleEvent(Finger(SDL_FINGERUP, {960, 300}, 7));
  driver->HandleEvent(Finger(SDL_FINGERMOTION, {1060, 300}, 7));
  EXPECT_NEAR(slider.Value(), 0.5f, 0.01f);  // lifted: no longer dragged
}

// A finger belongs to the window, not to the driver running it when it went down: the player's
// finger on Watch lifts in the replay's driver, and back in the game the next finger presses.
// So does a finger whose lift the game never heard because the window was taken from it.
TEST_F(WindowedDriverTest, AFingerLiftedWhileAnotherDriverRanLeavesTheNextFingerFree) {
  driver->HandleEvent(Finger(SDL_FINGERDOWN, {960, 540}, 3));
  driver->Frame(1.0 / 60.0);
  EXPECT_EQ(presses, 1);
  {
    WindowedDriver replay(t.game, window(), renderer(), {});
    replay.HandleEvent(Finger(SDL_FINGERUP, {960, 540}, 3));
    // The replay's close pressed by a finger that lifts back in the player's game.
    replay.HandleEvent(Finger(SDL_FINGERDOWN, {100, 100}, 4));
  }
  driver->Resume();
  driver->HandleEvent(Finger(SDL_FINGERUP, {100, 100}, 4));
  driver->HandleEvent(Finger(SDL_FINGERDOWN, {960, 540}, 5));
  driver->Frame(1.0 / 60.0);
  EXPECT_EQ(presses, 2);
  driver->HandleEvent(Finger(SDL_FINGERUP, {960, 540}, 5));

  driver->HandleEvent(Finger(SDL_FINGERDOWN, {960, 540}, 6));
  driver->Frame(1.0 / 60.0);
  EXPECT_EQ(presses, 3);
  driver->HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));  // finger 6 never lifts here
  driver->HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));
  driver->HandleEvent(Finger(SDL_FINGERDOWN, {960, 540}, 7));
  driver->Frame(1.0 / 60.0);
  EXPECT_EQ(presses, 4);
}

// A browser's hidden page: the game is away until the page says it is back, whatever focus
// events come meanwhile, and the time away is not counted when it comes back.
TEST_F(WindowedDriverTest, AwayTheGameStopsAndItsSoundIsPausedUntilItIsBack) {
  driver->Frame(0.1);
  const double before = t.game.Clock().Now();
  driver->SetAway(true);
  EXPECT_TRUE(driver->Paused());
  EXPECT_TRUE(t.game.Audio().Paused());
  driver->HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  driver->HandleEvent(Window(SDL_WINDOWEVENT_SHOWN));
  driver->Frame(0.1);
  EXPECT_EQ(t.game.Clock().Now(), before);
  EXPECT_TRUE(t.game.Audio().Paused());
  driver->SetAway(false);
  EXPECT_FALSE(driver->Paused());
  EXPECT_FALSE(t.game.Audio().Paused());
  SDL_Delay(300);  // away a while: the next turn counts none of it
  driver->Step();
  EXPECT_LT(t.game.Clock().Now() - before, 0.1);
}

TEST_F(WindowedDriverTest, RunEndsAfterTheFramesAskedFor) {
  WindowedDriver::Settings settings;
  // The test sends no quit event, so the limit has to end the loop.
  settings.maxFrames = 5;
  WindowedDriver counted(t.game, window(), renderer(), settings);
  EXPECT_EQ(counted.Run(), 5u);
}

// Fast-forward: each frame drawn runs the game as many frames on, each by the real time the drawn
// frame took; paused, none.
TEST_F(WindowedDriverTest, FastForwardRunsTheGameThatManyFramesForEachFrameDrawn) {
  WindowedDriver::Settings settings;
  settings.fastForward = 4;
  WindowedDriver fast(t.game, window(), renderer(), settings);
  const std::uint64_t frames = t.game.FrameCount();
  const double before = t.game.Clock().Now();
  fast.Frame(0.04);
  EXPECT_EQ(t.game.FrameCount(), frames + 4);
  EXPECT_NEAR(t.game.Clock().Now() - before, 4 * 0.04 * t.game.Clock().Scale(), 1e-9);
  EXPECT_EQ(fast.FramesDrawn(), 1u);
  fast.HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
  fast.Frame(0.04);
  EXPECT_EQ(t.game.FrameCount(), frames + 4);
}

}  // namespace
}  // namespace bombo
