#include "platform/web/BrowserLoop.h"

#include <emscripten.h>

#include <utility>

namespace bombo {

void BrowserLoop::Run(std::function<bool()> turn) {
  static std::function<bool()> current;
  current = std::move(turn);
  // 0 frames a second: at the display's own pace; true: main's stack is left, not returned
  // through.
  emscripten_set_main_loop(
      [] {
        if (!current()) emscripten_cancel_main_loop();
      },
      0, true);
  __builtin_unreachable();
}

}  // namespace bombo
