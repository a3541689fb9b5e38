#include "platform/sdl/WindowedDriver.h"

#include <algorithm>

#include "core/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Window.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"

namespace bombo {

namespace {

// A frame longer than this (a stall, a drag of the window) counts as this long.
constexpr double kLongestFrame = 0.25;

// Null when the handle gives no object or the object has no element; UiRenderer then finds no
// button to match.
const UiElement* ElementOf(const Handle<SceneObject>& object) {
  SceneObject* target = object.Get();
  return target ? target->Ui() : nullptr;
}

}  // namespace

WindowedDriver::WindowedDriver(Game& game, Window& window, Renderer& renderer, Settings settings)
    : game_(game), window_(window), renderer_(renderer), settings_(std::move(settings)) {}

void WindowedDriver::SetUnfocused(bool unfocused) {
  unfocused_ = unfocused;
  ApplyPause();
}

void WindowedDriver::SetAway(bool away) {
  away_ = away;
  ApplyPause();
}

void WindowedDriver::ApplyPause() {
  const bool paused = unfocused_ || away_;
  if (paused == paused_) return;
  paused_ = paused;
  game_.Audio().Pause(paused);
  // A finger on the glass when the system took the window lifts where the game never hears it.
  if (paused) LetGo();
  // The time out of sight is not the game's: the next frame counts from itself.
  if (!paused) lastTick_ = 0;
  game_.GetLog().Info(paused ? "Window: paused" : "Window: resumed");
}

void WindowedDriver::Resume() {
  quitting_ = false;
  lastTick_ = 0;  // the time it was set aside is not the game's
  // What was pressed before it was set aside was let go in the game that ran meanwhile.
  pointerDown_ = false;
  pressed_.Reset();
  dragged_.Reset();
  hovered_.Reset();
}

void WindowedDriver::LetGo() {
  PointerUp();
  hovered_.Reset();
  window_.Fingers().Release();
}

UiElement* WindowedDriver::ElementAt(glm::vec2 point) const {
  Scene* scene = game_.CurrentScene();
  if (!scene) return nullptr;
  // Pointer positions come in screen units, so they are mapped by Size() and not by
  // DrawableSize().
  return HitTest(*scene, WindowToReference(point, glm::vec2(window_.Size())));
}

void WindowedDriver::OnKey(const SDL_KeyboardEvent& key) {
  if (key.repeat) return;
  const SDL_Keycode code = key.keysym.sym;
  const Uint16 mods = key.keysym.mod;
  if (code == SDLK_q && (mods & KMOD_CTRL)) {
    quitting_ = true;
    return;
  }
  if (code == SDLK_F11 || ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (mods & KMOD_ALT))) {
    // The game's own way where its front end gave it one (a browser's page), else the window's.
    if (game_.CanFullScreen())
      game_.ToggleFullScreen();
    else
      window_.SetFullscreen(!window_.Fullscreen());
    return;
  }
  // Keys with a modifier other than shift belong to the desktop.
  if (mods & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return;
  Scene* scene = game_.CurrentScene();
  if (scene && settings_.onKey && !paused_) settings_.onKey(*scene, SDL_GetKeyName(code));
}

glm::vec2 WindowedDriver::FingerPoint(const SDL_TouchFingerEvent& finger) const {
  // SDL gives touches as fractions of the window: x = 0.5 in a window 1280 wide is 640.
  return glm::vec2(finger.x, finger.y) * glm::vec2(window_.Size());
}

void WindowedDriver::PointerDown(glm::vec2 point) {
  if (paused_) return;
  pointerDown_ = true;
  UiElement* element = ElementAt(point);
  // What outlives this call is a handle, not the element's pointer, since the object may be gone
  // by a later frame.
  pressed_ = element ? &element->Owner() : nullptr;
  hovered_ = pressed_;
  // Only a slider can be dragged, and the choice holds until release.
  dragged_ = element && element->Kind() == UiKind::Slider ? &element->Owner() : nullptr;
  game_.PointerPress(point, glm::vec2(window_.Size()));
}

void WindowedDriver::PointerMove(glm::vec2 point) {
  UiElement* element = ElementAt(point);
  hovered_ = element ? &element->Owner() : nullptr;
  // The slider taken at the press goes on following the pointer after it has left the slider's
  // rect.
  if (SceneObject* slider = dragged_.Get(); slider && pointerDown_ && !paused_)
    slider->Ui()->SetValueAtPoint(WindowToReference(point, glm::vec2(window_.Size())));
}

// The game is not told of a release, as it acts on the press. This runs while paused too, so a
// button let go then does not stay held. hovered_ is kept, because a mouse still rests where it
// was.
void WindowedDriver::PointerUp() {
  pointerDown_ = false;
  pressed_.Reset();
  dragged_.Reset();
}

bool WindowedDriver::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quitting_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != window_.Id()) break;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quitting_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          SetUnfocused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          SetUnfocused(false);
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      OnKey(event.key);
      break;
    // SDL also turns each touch into mouse events of its own (SDL_TOUCH_MOUSEID); the finger
    // events below already act on the touch, so those would press twice.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
      PointerDown({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
      PointerUp();
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      PointerMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      break;
    // SDL ends a cancelled touch (a browser's touchcancel) with a lift, where it was last.
    case SDL_FINGERDOWN:
      if (paused_ || !window_.Fingers().Down(event.tfinger)) break;
      PointerDown(FingerPoint(event.tfinger));
      break;
    case SDL_FINGERMOTION:
      if (window_.Fingers().Holds(event.tfinger)) PointerMove(FingerPoint(event.tfinger));
      break;
    case SDL_FINGERUP:
      if (!window_.Fingers().Up(event.tfinger)) break;
      PointerUp();
      hovered_.Reset();  // a lifted finger hovers over nothing
      break;
    default:
      break;
  }
  return !quitting_;
}

void WindowedDriver::Frame(double realSeconds) {
  // The scenes lay themselves out by the window's shape, which a rotation or a resize changes.
  const glm::vec2 drawable(window_.DrawableSize());
  const glm::vec2 points(window_.Size());
  game_.SetScreen(drawable, points.x > 0.0f ? drawable.x / points.x : 1.0f);
  // A dense screen may have the 3D view drawn at fewer pixels, the interface at all of them.
  renderer_.SetViewScale(renderer_.ViewScaleFor(game_.Density()));
  if (!paused_)
    for (int frame = 0; frame < std::max(settings_.fastForward, 1); ++frame)
      game_.Frame(std::clamp(realSeconds, 0.0, kLongestFrame));
  UiRenderer::Pointer pointer;
  pointer.pressed = ElementOf(pressed_);
  pointer.hovered = ElementOf(hovered_);
  renderer_.Draw(game_.CurrentScene(), window_.DrawableSize(), game_.Clock().StepFraction(),
                 pointer);
  window_.Swap();
  if (++frames_ == 1) game_.GetLog().Info("Window: first frame drawn");
}

bool WindowedDriver::Step() {
  SDL_Event event;
  while (!quitting_ && SDL_PollEvent(&event)) HandleEvent(event);
  if (quitting_) return false;
  const Uint64 now = SDL_GetPerformanceCounter();
  // The first step has no earlier tick to measure from, so it passes zero seconds.
  if (!lastTick_) lastTick_ = now;
  Frame(static_cast<double>(now - lastTick_) / static_cast<double>(SDL_GetPerformanceFrequency()));
  // Updated on paused steps too, so the time spent paused is not handed to the game on resuming.
  lastTick_ = now;
  // A maxFrames of 0 sets no limit; with 100, the step that draws the hundredth frame returns
  // false.
  return !quitting_ && !(settings_.maxFrames && frames_ >= settings_.maxFrames);
}

std::uint64_t WindowedDriver::Run() {
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!quitting_) {
    // While paused, sleep until something happens instead of drawing the same frame at full
    // speed.
    SDL_Event event;
    // The wait takes the event off the queue, so it must be handled here; Step polls whatever is
    // left. After 250 ms without an event a frame is drawn anyway.
    if (paused_ && SDL_WaitEventTimeout(&event, 250)) HandleEvent(event);
    const Uint64 start = SDL_GetPerformanceCounter();
    if (!Step()) break;
    // Without vsync, leave the processor some rest: about 250 frames a second at most.
    if (!window_.Vsync()) {
      const double spent =
          static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
      // The delay is cut to whole milliseconds: a step of 1.5 ms leaves 2.5 and sleeps for 2.
      if (spent < 0.004) SDL_Delay(static_cast<Uint32>((0.004 - spent) * 1000.0));
    }
  }
  return frames_;
}

}  // namespace bombo
