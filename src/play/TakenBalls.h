#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bombo {

class Scene;

// The balls of a draw in the order the extractor takes them, as the automatic player and a
// replay follow it from the game's step watcher, and the line each prints of a draw.
class TakenBalls {
 public:
  // Adds the ball in the extractor's hold to `draw` when it is a new one: it is the next ball.
  static void Note(Scene& scene, std::vector<int>& draw);
  // "<word> <seed>: 16 9 2 ...", or "<word> <seed>: unfinished" without balls.
  static std::string Listed(std::string_view word, std::uint64_t seed,
                            const std::vector<int>& draw);
};

}  // namespace bombo
