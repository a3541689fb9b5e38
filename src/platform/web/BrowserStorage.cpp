#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

namespace bombo {

namespace {

// page/bombo.js keeps the answers on Module and does the copying.
EM_JS(int, PageStorageMounted, (), { return Module['bomboStorage'] == 'mounted' ? 1 : 0; });
EM_JS(int, PageTabLock, (), { return {held : 1, other : 2}[Module['bomboTabLock']] || 0; });
EM_JS(void, PageSync, (), { Module['bomboSync'](); });
EM_JS(int, PageSaveRefused, (), { return Module['bomboSaveRefused'] ? 1 : 0; });

}  // namespace

std::filesystem::path BrowserStorage::Folder() {
  // The same folder as page/bombo.js mounts.
  return "/bombo";
}

bool BrowserStorage::Mounted() {
  return PageStorageMounted() != 0;
}

bool BrowserStorage::HoldsTabLock() {
  return PageTabLock() != 2;
}

bool BrowserStorage::TabLockKnown() {
  return PageTabLock() != 0;
}

void BrowserStorage::Sync() {
  if (Mounted()) PageSync();
}

bool BrowserStorage::Kept() {
  return PageSaveRefused() == 0;
}

}  // namespace bombo
