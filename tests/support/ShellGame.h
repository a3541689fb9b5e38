#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "SceneLookup.h"
#include "TempDir.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/ConfigFile.h"
#include "platform/ui/UiElement.h"
#include "scenes/Scenes.h"

namespace bombo::test {

// House adverts that load at once and offer their close control at once, and never give the
// game back by themselves: a test closes them as a player would.
inline constexpr const char* kQuickAdverts =
    "ads.house.init_seconds = 0\n"
    "ads.house.load_seconds = 0\n"
    "ads.house.close_seconds = 0\n"
    "ads.house.dismiss_seconds = 3600\n";

// Leaves in the store of `dir` what `write` stores, as an earlier run (or another program) did.
inline void SeedStore(const TempDir& dir, const std::function<void(Prefs&)>& write) {
  Log log;
  auto prefs = Prefs::Open(dir.path(), log);
  write(*prefs);
  prefs->Commit();
}

// One launch of the whole game, headless, on the SQLite store of `dir`, which also holds the
// game's settings file: two launches on the same folder are two runs of the game on one
// device. The log is captured.
struct ShellGame : SceneLookup {
  // Writes `settings` as the game's settings file in `dir` and opens `scene`.
  ShellGame(const TempDir& dir, const std::string& settings, const char* scene,
            std::uint64_t seed = 1)
      : SceneLookup(game),
        prefs(OpenStore(dir, settings, log)),
        game(log, *prefs, seed, nullptr, dir.path()),
        driver(game) {
    AddScenes(game);
    game.LoadScene(scene);
  }

  bool Shown(const std::string& path) {
    SceneObject* object = scene().Find(path);
    return object && object->ActiveInHierarchy();
  }
  // Presses a button as a player would: true when it took the press.
  bool Press(const std::string& path) { return Object(path).Ui()->Press(); }
  // Runs frames until `done`, for what another thread delivers (advert callbacks), which game
  // time cannot bound: game time stands still while an advert covers the screen.
  bool RunUntilReal(const std::function<bool()>& done,
                    std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      driver.Frame();
      std::this_thread::yield();
    }
    return true;
  }
  // Runs frames until `done`, failing the test after `seconds` of game time.
  void Until(const std::function<bool()>& done, double seconds, const char* what) {
    ASSERT_TRUE(driver.RunUntil(done, seconds))
        << "waited " << seconds << " game seconds for " << what;
  }

  static std::unique_ptr<Prefs> OpenStore(const TempDir& dir, const std::string& settings,
                                          Log& log) {
    std::ofstream(dir / kSettingsFileName) << settings;
    log.Capture(true);
    return Prefs::Open(dir.path(), log);
  }

  Log log;
  std::unique_ptr<Prefs> prefs;
  Game game;
  HeadlessDriver driver;
};

}  // namespace bombo::test
