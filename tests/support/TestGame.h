#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"

namespace bombo::test {

// A headless game on an in-memory store with the log captured: the fixture of runtime tests.
// Given a data directory, the store is the real one in that directory.
struct TestGame {
  explicit TestGame(std::uint64_t seed = 1, const std::filesystem::path& dataDir = {})
      : prefs(dataDir.empty() ? std::make_unique<Prefs>(log) : Prefs::Open(dataDir, log)),
        game(log, *prefs, seed),
        driver(game) {
    log.Capture(true);
  }

  // Loads a scene made by `builder` and returns it, every component created and started.
  Scene& Load(SceneBuilder builder, std::string name = "test") {
    game.AddScene(name, std::move(builder));
    game.LoadScene(name);
    return *game.CurrentScene();
  }

  Log log;
  std::unique_ptr<Prefs> prefs;
  Game game;
  HeadlessDriver driver;
};

}  // namespace bombo::test
