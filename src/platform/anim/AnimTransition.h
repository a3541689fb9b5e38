#pragma once

#include <functional>
#include <string>

namespace bombo {

class Animator;

// A way out of one state (or of any state) into another, taken when its condition holds.
struct AnimTransition {
  // The state it leaves, or "*" for whichever state is playing.
  std::string from;
  // The state it enters.
  std::string to;
  // When it may be taken; it only reads the animator. Empty means always.
  std::function<bool(const Animator&)> condition;
  // Waits until the clip of the state it leaves has played to its end.
  bool atEnd = false;
};

}  // namespace bombo
