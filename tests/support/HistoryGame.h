#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "JuegoGame.h"
#include "TempDir.h"
#include "core/DrawHistory.h"

namespace bombo::test {

// How a HistoryGame starts.
struct HistorySetup {
  std::uint64_t seed = JuegoSetup{}.seed;
  bool keeps = true;  // false: no history, as when the store's file could not be opened
  // On the store before the history is opened: the settings the test needs.
  std::function<void(TestGame&)> beforeHistory;
  // Once the history is open (null when it could not be), before the game keeps it: the draws
  // already in it.
  std::function<void(TestGame&, DrawHistory*)> afterHistory;
};

// The game scene on a real store in a folder of its own, keeping its draws in the store's
// history. The game goes before the history it keeps.
struct HistoryGame {
  TempDir dir;
  std::unique_ptr<DrawHistory> history;
  std::unique_ptr<JuegoGame> g;

  explicit HistoryGame(const HistorySetup& start) {
    JuegoSetup setup;
    setup.seed = start.seed;
    setup.dataDir = dir.path();
    setup.beforeLoad = [&](TestGame& t) {
      if (start.beforeHistory) start.beforeHistory(t);
      if (!start.keeps) return;
      history = DrawHistory::Open(dir.path(), t.log);
      if (start.afterHistory) start.afterHistory(t, history.get());
      t.game.KeepHistory(history.get());
    };
    g = std::make_unique<JuegoGame>(setup);
  }
};

}  // namespace bombo::test
