#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/Window.h"

namespace bombo::test {

// Mesa unloads its driver when the last context goes, before the leak checker runs at exit;
// kept loaded, what the driver leaks is reported under its own name, which the suppressions
// of the ASan build match. The driver is found where Debian puts it.
inline void KeepSoftwareDriverLoaded() {
  std::error_code error;
  for (const auto& arch : std::filesystem::directory_iterator("/usr/lib", error)) {
    const auto driver = arch.path() / "dri" / "swrast_dri.so";
    if (std::filesystem::exists(driver, error)) dlopen(driver.c_str(), RTLD_LAZY | RTLD_NODELETE);
  }
}

// The game's assets, as the build made them.
inline std::filesystem::path Assets() {
  return BOMBO_TEST_ASSETS_DIR;
}

// Where a window test leaves a picture `name` drawn in `window`: a folder for each kind of
// context.
inline std::filesystem::path ShotFile(const Window& window, const std::string& name) {
  const auto dir =
      std::filesystem::path(BOMBO_SCREENSHOT_DIR) / (window.Gles() ? "gles30" : "gl33");
  std::filesystem::create_directories(dir);
  return dir / name;
}

// A 1280x720 window with its renderer, opened once for a whole suite: opening a context is the
// slow part of a drawing test. The context is OpenGL 3.3 core, or OpenGL ES 3.0 when BOMBO_GLES
// asks for it (ctest runs the window tests once each way); screenshots go into a folder of each.
class WindowFixture : public ::testing::Test {
 public:
  // Mesa unloads its driver when the last context goes, before the leak checker runs at exit;
  // kept loaded, what the driver leaks is reported under its own name, which the suppressions
  // of the ASan build match. The driver is found where Debian puts it.
  static void KeepSoftwareDriverLoaded() {
    std::error_code error;
    for (const auto& arch : std::filesystem::directory_iterator("/usr/lib", error)) {
      const auto driver = arch.path() / "dri" / "swrast_dri.so";
      if (std::filesystem::exists(driver, error)) dlopen(driver.c_str(), RTLD_LAZY | RTLD_NODELETE);
    }
  }

 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  static void SetUpTestSuite() {
    KeepSoftwareDriverLoaded();
    session_ = std::make_unique<SdlSession>();
    Window::Settings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    settings.gles = Window::GlesFromEnvironment();
    window_ = std::make_unique<Window>(settings);
    renderer_ = std::make_unique<Renderer>(Assets());
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    window_.reset();
    session_.reset();
  }

  static std::filesystem::path Assets() { return test::Assets(); }
  static std::filesystem::path ShotFile(const std::string& name) {
    return test::ShotFile(window(), name);
  }
  static Window& window() { return *window_; }
  static Renderer& renderer() { return *renderer_; }

 private:
  static inline std::unique_ptr<SdlSession> session_;
  static inline std::unique_ptr<Window> window_;
  static inline std::unique_ptr<Renderer> renderer_;
};

}  // namespace bombo::test
