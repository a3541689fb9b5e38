#pragma once

#include <string>
#include <string_view>

namespace bombo {

class Scene;

// The keyboard's way into the game's buttons, in one table: each key presses a button of the
// current scene exactly as a tap on it would, so the button's own gates apply (a hidden or
// unusable button takes nothing). Keys are named as SDL names them ("Space", "A", "Escape").
class KeyShortcuts {
 public:
  // Presses what `key` stands for in `scene`; returns whether a button took the press.
  static bool Press(Scene& scene, std::string_view key);
  // The keys and what they do, one per line, for --help.
  static std::string Help();
};

}  // namespace bombo
