/*
 * Replays each pinned draw from its seed and compares it with the table by pose hashes and drawn
 * numbers. Play fills a Pin of the same form as the table's, Compare puts the differences into
 * words, and CheckAll runs the two over the whole table. The hashes take the exact bits of the
 * floats, so the smallest drift in the physics counts as a difference.
 */
#include "play/PinnedDrawCheck.h"

#include <cstring>

#include "core/Keys.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "play/AutoMatch.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"

namespace bombo {

namespace {

// Every body's position and rotation, bit for bit, in the world's order.
std::uint64_t PosesHash(PhysicsWorld& world) {
  // Each body's hash is the start of the next one's, so the result depends on the order of the
  // bodies as well as on their poses.
  std::uint64_t hash = PinnedDraws::kHashStart;
  for (const PhysicsBody* body : world.Bodies()) {
    const glm::vec3 at = body->Position();
    const glm::quat turn = body->Rotation();
    const float values[] = {at.x, at.y, at.z, turn.w, turn.x, turn.y, turn.z};
    char bytes[sizeof values];
    std::memcpy(bytes, values, sizeof values);
    hash = PinnedDraws::Hash({bytes, sizeof bytes}, hash);
  }
  return hash;
}

std::string Joined(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) {
    if (!text.empty()) text += ' ';
    text += std::to_string(n);
  }
  return text.empty() ? "none" : text;
}

}  // namespace

PinnedDraws::Pin PinnedDrawCheck::Play(std::uint64_t seed, int turns,
                                       const std::filesystem::path& assets) {
  Log log;
  Prefs prefs(log);
  // The turns are stored before the game and its scene are made, so that the scene starts with
  // them already set.
  prefs.SetInt(keys::Vueltas, turns);
  Game game(log, prefs, seed, nullptr, assets);
  AddScenes(game);
  game.LoadScene(kJuego);
  HeadlessDriver driver(game);
  PinnedDraws::Pin pin;
  pin.seed = seed;
  pin.turns = turns;
  Scene* scene = game.CurrentScene();
  const auto result = AutoMatch(game, driver).Play(600.0, [&] {
    // Once the game has left the scene the pointer may no longer be valid, so the scenes are
    // compared before it is used.
    if (pin.trace.size() >= PinnedDraws::kSteps || game.CurrentScene() != scene) return;
    const std::uint64_t hash = PosesHash(scene->Physics());
    // The trace keeps only the low four bits of each step's hash, as one hex digit; poses ends up
    // with the full hash of the last step recorded.
    pin.trace += "0123456789abcdef"[hash & 0xf];
    pin.poses = hash;
  });
  // An unfinished draw leaves the numbers empty, which Compare reports as "none".
  if (result.finished) pin.numbers = result.draw;
  return pin;
}

std::string PinnedDrawCheck::Compare(const PinnedDraws::Pin& want, const PinnedDraws::Pin& got) {
  std::string differs;
  // Traces "a3f" and "a3c" agree for two steps and are reported from step 3. When one trace is
  // merely shorter, the first step it lacks is named. Different hashes can share a digit, so equal
  // traces still need the full last hash compared.
  const std::size_t steps = std::min(want.trace.size(), got.trace.size());
  std::size_t step = 0;
  while (step < steps && want.trace[step] == got.trace[step]) ++step;
  if (step < steps || want.trace.size() != got.trace.size())
    differs = "the poses differ from step " + std::to_string(step + 1) + " on";
  else if (want.poses != got.poses)
    differs = "the poses after step " + std::to_string(steps) + " differ";
  if (want.numbers != got.numbers)
    differs += (differs.empty() ? "" : "; ") + std::string("drew ") + Joined(got.numbers) +
               " where the table has " + Joined(want.numbers);
  if (differs.empty()) return {};
  return "seed " + std::to_string(want.seed) + " at turns " + std::to_string(want.turns) + ": " +
         differs;
}

std::string PinnedDrawCheck::CheckAll(bool& agreed, const std::filesystem::path& assets) {
  // An empty table counts as not agreed, since nothing was checked.
  agreed = !PinnedDraws::Table().empty();
  std::string report;
  for (const auto& want : PinnedDraws::Table()) {
    // Played before agreed is looked at, so a pin that differs does not stop the later ones from
    // being reported.
    const std::string differs = Compare(want, Play(want.seed, want.turns, assets));
    agreed = agreed && differs.empty();
    report += differs.empty() ? "seed " + std::to_string(want.seed) + ": as pinned" : differs;
    report += "\n";
  }
  return report;
}

}  // namespace bombo
