#include "platform/sdl/Window.h"

#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/sdl/SdlSurface.h"

namespace bombo {

namespace {

// Asks SDL for the context before the window is made: SDL picks its GL library (GLX or EGL)
// when it makes the first OpenGL window.
void RequestContext(bool gles) {
  if (gles) {
    // A phone has EGL and OpenGL ES only; on the desktop the same path goes through Mesa's EGL
    // rather than GLX's ES extension, so what runs here is what runs there.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
}

}  // namespace

bool Window::GlesFromEnvironment() {
  const char* value = std::getenv("BOMBO_GLES");
  return value && *value && std::string_view(value) != "0";
}

Window::Window(const Settings& settings) : gles_(settings.gles) {
  RequestContext(gles_);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height, flags);
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  context_ = SDL_GL_CreateContext(window_);
  const char* wanted = gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  const bool enough =
      context_ && epoxy_is_desktop_gl() == !gles_ && epoxy_gl_version() >= (gles_ ? 30 : 33);
  if (!enough) {
    const std::string reason =
        context_ ? std::string(wanted) + " is not available" : std::string(SDL_GetError());
    if (context_) SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    throw std::runtime_error("cannot make an " + std::string(wanted) + " context: " + reason);
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  // Adaptive sync where the driver has it, else plain vsync.
  vsync_ = settings.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

glm::ivec2 Window::Size() const {
  glm::ivec2 size;
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
}

bool Window::Fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen == Fullscreen()) return;
  if (fullscreen) windowed_ = Size();
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Back in a window, SDL may keep the screen's size as the window's (X11 without a window
  // manager does), and the picture would be drawn at that size and cropped: the window is given
  // its size from before, which also tells the window system again.
  if (!fullscreen && windowed_.x > 0) SDL_SetWindowSize(window_, windowed_.x, windowed_.y);
}

bool Window::SetIcon(const std::filesystem::path& picture) {
  SdlSurface icon(IMG_Load(picture.c_str()));
  if (!icon) return false;
  SDL_SetWindowIcon(window_, icon.get());
  return true;
}

std::string Window::GlRenderer() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // OpenGL ES names itself in its version ("OpenGL ES 3.2 Mesa ..."), desktop OpenGL does not.
  const std::string said = version ? version : "?";
  return std::string(name ? name : "?") + ", " + (said.starts_with("OpenGL") ? "" : "OpenGL ") +
         said;
}

}  // namespace bombo
