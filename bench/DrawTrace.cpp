// Plays draw S automatically, headless, one fixed game step per frame, and prints after each
// frame the frame's number and the exact bits of every ball's position, so that two builds (the
// desktop's and the browser's, another compiler) can be compared step by step: the first line
// that differs is the first step where their physics part.
//   bombo_draw_trace ASSETS SEED [FRAMES]
// With --pin, prints the pinned draws' table lines (src/core/pinned-draws.tsv) of the seeds, each
// at its turns setting (0 unless given):
//   bombo_draw_trace --pin ASSETS SEED[:TURNS]...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/GameClock.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "play/AutoMatch.h"
#include "scenes/JuegoScene.h"
#include "play/PinnedDrawCheck.h"
#include "scenes/Scenes.h"

namespace {

std::uint32_t Bits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

int PrintPins(int argc, char** argv) {
  for (int i = 3; i < argc; ++i) {
    char* end = nullptr;
    const std::uint64_t seed = std::strtoull(argv[i], &end, 10);
    const int turns = *end == ':' ? std::atoi(end + 1) : 0;
    std::puts(bombo::PinnedDraws::Line(bombo::PinnedDrawCheck::Play(seed, turns, argv[2])).c_str());
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc > 3 && std::strcmp(argv[1], "--pin") == 0) return PrintPins(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: bombo_draw_trace ASSETS SEED [FRAMES]\n");
    return 2;
  }
  const std::uint64_t seed = std::strtoull(argv[2], nullptr, 10);
  const long frames = argc > 3 ? std::atol(argv[3]) : 200000;
  bombo::Log log;
  bombo::Prefs prefs(log);
  bombo::Game game(log, prefs, seed, nullptr, argv[1]);
  bombo::AddScenes(game);
  game.LoadScene(bombo::kJuego);
  std::string drawn;
  bombo::AutoMatch watching(game, [&drawn](const bombo::AutoMatch::Result& result) {
    drawn = bombo::AutoMatch::Listed(result.seed, result.draw);
  });
  for (long frame = 0; frame < frames && drawn.empty(); ++frame) {
    game.Frame(bombo::GameClock::kFixedStep);
    std::string line = std::to_string(frame);
    for (bombo::SceneObject* ball : game.CurrentScene()->FindAllWithTag("bola")) {
      const glm::vec3 at = ball->Position();
      char text[40];
      std::snprintf(text, sizeof text, " %08x%08x%08x", Bits(at.x), Bits(at.y), Bits(at.z));
      line += text;
    }
    std::puts(line.c_str());
  }
  std::puts(drawn.empty() ? "unfinished" : drawn.c_str());
  return 0;
}
