/*
 * Builds up a draw by looking repeatedly at the ball the extractor holds, and formats the finished
 * list as one line. Note must be called often enough to see each ball while it is held.
 */
#include "play/TakenBalls.h"

#include <algorithm>

#include "core/Keys.h"
#include "drum/SacaBola.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace bombo {

void TakenBalls::Note(Scene& scene, std::vector<int>& draw) {
  SceneObject* extractor = scene.Find("SacaBola");
  auto* saca = extractor ? extractor->GetComponent<SacaBola>() : nullptr;
  SceneObject* ball = saca ? saca->bola.Get() : nullptr;
  // Between balls, or without an extractor, the draw stays as it is.
  if (!ball) return;
  const int number = keys::BallNumber(ball->Name());
  // The whole list is searched, so a ball seen on many steps is added once.
  if (std::find(draw.begin(), draw.end(), number) == draw.end()) draw.push_back(number);
}

std::string TakenBalls::Listed(std::string_view word, std::uint64_t seed,
                               const std::vector<int>& draw) {
  // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict inside
  // `const char* + std::string`.
  std::string line(word);
  line += ' ';
  line += std::to_string(seed);
  line += ':';
  for (int n : draw) {
    line += ' ';
    line += std::to_string(n);
  }
  if (draw.empty()) line += " unfinished";
  return line;
}

}  // namespace bombo
