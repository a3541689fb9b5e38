#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>

#include "platform/sdl/FingerHold.h"

namespace bombo {

// The game's window and its OpenGL context, current on the thread that made it: OpenGL 3.3 core,
// or OpenGL ES 3.0 through EGL as a phone has it. Resizable and aware of high-DPI screens: draw
// into DrawableSize() pixels, place the pointer in Size() units.
class Window {
 public:
  // How the window opens.
  struct Settings {
    std::string title = "Bombo";
    int width = 1280;  // in screen units, when windowed
    int height = 720;
    bool fullscreen = false;  // the desktop's resolution, no mode change
    bool vsync = true;        // wait for the screen's refresh on each swap
    bool hidden = false;      // not shown (tests, measurements)
    bool gles = false;        // OpenGL ES 3.0 through EGL instead of OpenGL 3.3 core
  };

  // Whether the environment asks for OpenGL ES 3.0: BOMBO_GLES set to anything but "" or "0".
  static bool GlesFromEnvironment();

  // Opens the window; throws std::runtime_error when the window or the context cannot be had.
  explicit Window(const Settings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window's size in screen units, as pointer positions are given.
  glm::ivec2 Size() const;
  // The framebuffer's size in pixels.
  glm::ivec2 DrawableSize() const;
  // Shows what was drawn.
  void Swap();
  // Whether the window fills the screen.
  bool Fullscreen() const;
  // Fills the screen at the desktop's resolution, or goes back to a window.
  void SetFullscreen(bool fullscreen);
  // Whether swaps wait for the screen's refresh.
  bool Vsync() const { return vsync_; }
  // SDL's number for the window, as its events carry.
  std::uint32_t Id() const { return SDL_GetWindowID(window_); }
  // Sets the window's icon from a picture file; false when it cannot be read.
  bool SetIcon(const std::filesystem::path& picture);
  // The OpenGL renderer's name and version, for the log.
  std::string GlRenderer() const;
  // Whether the context is OpenGL ES.
  bool Gles() const { return gles_; }
  // The finger driving the pointer on this window, shared by every driver that runs it.
  FingerHold& Fingers() { return fingers_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
  bool gles_ = false;
  glm::ivec2 windowed_{0};  // the window's size before it filled the screen
  FingerHold fingers_;
};

}  // namespace bombo
