#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/FinishedDraw.h"

namespace bombo {

// A draw's code: what decides a draw, short enough to read out or paste into a link, so that the
// player's own draw can be watched again on any device ("bombo --watch-draw CODE", the page's
// "#draw=CODE"). It holds the draw's seed, the speed and turns it ended with, the ticket's marks
// and every press that reached the draw machine, and a tag of the physics that drew it; a last
// character checks it, so that a mistyped code is refused instead of playing another draw.
//   "k7" "5yc1s" "." "2" "0" "0ab3c" "." "p5a388" "." "x"
//   tag  seed        speed turns marks   presses      check
// Lower case letters and digits and dots only; read in either case.
class DrawCode {
 public:
  // The code of `draw`, or none when it cannot be played again (kept without its presses).
  // Its physics tag is the draw's fingerprint's, or this game's when the draw has none.
  static std::optional<std::string> Of(const FinishedDraw& draw);

  struct Read {
    // The seed, speed, turns, marks and presses (no numbers), and the physics: this game's
    // fingerprint, or "tag k7" for other physics.
    FinishedDraw draw;
    bool otherPhysics = false;  // drawn by physics other than this game's
  };
  // The draw a code names, or none (saying why in `why`) when it is not a draw's code.
  static std::optional<Read> Parse(std::string_view code, std::string& why);

  // The physics tag of a fingerprint: two characters.
  static std::string Tag(std::string_view fingerprint);
};

}  // namespace bombo
