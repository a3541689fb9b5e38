#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string_view>

#include "platform/scene/Handle.h"

namespace bombo {

class Game;
class Renderer;
class Scene;
class SceneObject;
class UiElement;
class Window;

// Runs a game in a window: the frame loop in real time, drawing after every frame, the mouse or
// a finger on a touch screen pressing and dragging the interface, the keys a player expects, and
// the window's own manners:
// F11 or Alt+Enter fill the screen, losing focus or going out of sight pauses the game and its
// sound, and closing the window or Ctrl+Q ends the loop.
class WindowedDriver {
 public:
  // What the driver does beyond the window's own keys.
  struct Settings {
    // A key the window does not take for itself, by SDL's name for it ("Space", "A",
    // "Escape"); returns whether the game acted on it.
    std::function<bool(Scene& scene, std::string_view key)> onKey;
    // Ends the loop after this many frames drawn (0: runs until closed).
    std::uint64_t maxFrames = 0;
    // The game frames run for each frame drawn, each on the real time the drawn frame took: a
    // watched draw played this many times faster than real time (1: in real time). The draw is
    // the same, as at any frame rate.
    int fastForward = 1;
  };

  // Drives `game` in `window`, drawing with `renderer`; all must outlive the driver.
  WindowedDriver(Game& game, Window& window, Renderer& renderer, Settings settings);

  // Runs until the window closes, Ctrl+Q is pressed or maxFrames were drawn; returns the frames
  // drawn.
  std::uint64_t Run();
  // One turn of the loop, for a host that runs the loop itself (a browser calls it once per
  // displayed frame): takes the waiting events, then runs the game on by the real time since
  // the last turn and draws. Returns false once the game should end.
  bool Step();
  // Takes one event; returns false once the game should end.
  bool HandleEvent(const SDL_Event& event);
  // Runs the game on by `realSeconds` (not while paused), then draws and shows the frame.
  void Frame(double realSeconds);

  // Whether the game is paused because the window lost the focus or was minimised, or is away.
  bool Paused() const { return paused_; }
  // The game out of sight while `away` (a browser's hidden or frozen page): its clock stops and
  // its sound is paused at once, whatever the window's own events say meanwhile; back in view,
  // the time away is not the game's.
  void SetAway(bool away);
  // Whether the game should end.
  bool Quitting() const { return quitting_; }
  // Ends the loop after the current frame.
  void Quit() { quitting_ = true; }
  // Lets Run go on again after Quit: the game was set aside for another in the same window (a
  // draw watched again) and comes back.
  void Resume();
  // Frames drawn so far.
  std::uint64_t FramesDrawn() const { return frames_; }

 private:
  // Pauses or resumes for the window's focus (unfocused, minimised, hidden).
  void SetUnfocused(bool unfocused);
  void ApplyPause();
  // Lets go of the pointer: what it pressed or dragged, and the finger that held it.
  void LetGo();
  void OnKey(const SDL_KeyboardEvent& key);
  // The pointer, from the mouse or a finger, at a window point.
  void PointerDown(glm::vec2 point);
  void PointerMove(glm::vec2 point);
  void PointerUp();
  // Where a finger touches, in window units (SDL gives it as a share of the window).
  glm::vec2 FingerPoint(const SDL_TouchFingerEvent& finger) const;
  // The interface element under a window point that would take a press there.
  UiElement* ElementAt(glm::vec2 point) const;

  Game& game_;
  Window& window_;
  Renderer& renderer_;
  Settings settings_;
  bool paused_ = false;
  bool unfocused_ = false;
  bool away_ = false;
  bool quitting_ = false;
  std::uint64_t frames_ = 0;
  std::uint64_t lastTick_ = 0;  // SDL's counter at the last frame (0: none yet)
  bool pointerDown_ = false;
  Handle<SceneObject> pressed_;
  Handle<SceneObject> hovered_;
  Handle<SceneObject> dragged_;
};

}  // namespace bombo
