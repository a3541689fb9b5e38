#pragma once

#include <filesystem>

#include "core/SaveProblem.h"

namespace bombo {

// The browser's persistent storage (IndexedDB, through emscripten's IDBFS) as the page set it up
// before the game started (page/bombo.js): mounted at Folder() and filled from what the last
// visit left there, or refused (a private window, no quota, no IndexedDB at all).
class BrowserStorage {
 public:
  // Where the page mounted the storage.
  static std::filesystem::path Folder();
  // Whether the browser gave the page its storage.
  static bool Mounted();
  // Whether this tab holds the save: false when another tab of the game has it open.
  static bool HoldsTabLock();
  // Whether the page could ask (browsers without the Web Locks API cannot).
  static bool TabLockKnown();
  // Copies the file system's changes into the browser's storage, without waiting: the copy
  // runs in the background, and a call while one runs makes one more run after it. A copy
  // that fails is tried again until one is kept.
  static void Sync();
  // What the browser made of the copies: None while it keeps them; NotKept from a copy it
  // refused (its quota, the player's settings), NoAnswer from one it has not answered in time,
  // Cleared while the game writes its whole store into a storage cleared under it; until it
  // keeps one again.
  static SaveProblem CopyProblem();
};

}  // namespace bombo
