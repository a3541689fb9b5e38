/*
 * Answers questions about the browser's storage by reading, at each call, the state the page's
 * script keeps on Module; nothing is cached here, so an answer can change between calls.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

namespace bombo {

namespace {

// page/bombo.js keeps the answers on Module and does the copying.
EM_JS(int, PageStorageMounted, (), { return Module['bomboStorage'] == 'mounted' ? 1 : 0; });
EM_JS(int, PageTabLock, (), { return {held : 1, other : 2}[Module['bomboTabLock']] || 0; });
EM_JS(void, PageSync, (), { Module['bomboSync'](); });
// A state that is missing or not listed gives 0, the same as "kept".
EM_JS(int, PageCopy, (),
      { return {kept : 0, refused : 1, unanswered : 2, cleared : 3}[Module['bomboCopy']] || 0; });

}  // namespace

std::filesystem::path BrowserStorage::Folder() {
  // The same folder as page/bombo.js mounts.
  return "/bombo";
}

bool BrowserStorage::Mounted() {
  return PageStorageMounted() != 0;
}

// True also while the lock's state is unknown (0), since only "other" (2) denies it; TabLockKnown
// tells the two apart.
bool BrowserStorage::HoldsTabLock() {
  return PageTabLock() != 2;
}

bool BrowserStorage::TabLockKnown() {
  return PageTabLock() != 0;
}

// Without mounted storage this does nothing, and the caller is not told.
void BrowserStorage::Sync() {
  if (Mounted()) PageSync();
}

SaveProblem BrowserStorage::CopyProblem() {
  switch (PageCopy()) {
    case 1:
      return SaveProblem::NotKept;
    case 2:
      return SaveProblem::NoAnswer;
    case 3:
      return SaveProblem::Cleared;
    default:
      return SaveProblem::None;
  }
}

}  // namespace bombo
