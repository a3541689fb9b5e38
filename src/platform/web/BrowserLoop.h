#pragma once

#include <functional>

namespace bombo {

// The page's frame loop: the browser calls back once per displayed frame
// (requestAnimationFrame), and the game runs its fixed game-time steps inside each call, so a
// draw is the same draw at any frame rate.
class BrowserLoop {
 public:
  // Calls `turn` once per displayed frame until it returns false. Never returns: the page runs
  // on after main, so everything `turn` uses must outlive main's stack (keep it on the heap).
  [[noreturn]] static void Run(std::function<bool()> turn);
};

}  // namespace bombo
