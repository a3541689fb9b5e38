// The page's part of the game, run before main: the tab's lock on the save, the store's folder
// in the browser's storage, and the copying of every durable write into it.

// Where the store lives; BrowserStorage.cpp names the same folder.
var bomboFolder = '/bombo';

// The browser's Web Locks: one tab of the game at a time holds the save, for as long as it
// lives. 'held', 'other' (another tab has it: this one plays without writing) or 'unknown'
// (a browser without Web Locks).
function bomboTakeTabLock() {
  if (!navigator.locks) return Promise.resolve('unknown');
  return new Promise(function (resolve) {
    navigator.locks.request('bombo-save', {ifAvailable: true}, function (lock) {
      if (!lock) {
        resolve('other');
        return;
      }
      resolve('held');
      return new Promise(function () {});  // never let go while the page lives
    }).catch(function () { resolve('unknown'); });
  });
}

// Mounts the browser's storage (IndexedDB) at bomboFolder and fills it from the last visit:
// 'mounted', or 'refused' (a private window, no quota, no IndexedDB at all), in which case the
// game plays from memory and says it saves nothing.
function bomboMountStorage() {
  return new Promise(function (resolve) {
    var settled = false;
    function settle(state, why) {
      if (settled) return;
      settled = true;
      if (why) console.warn('bombo: no storage for the save (' + why + '); playing from memory');
      resolve(state);
    }
    // A browser that never answers counts as one that refuses.
    setTimeout(function () { settle('refused', 'the browser did not answer'); }, 10000);
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        settle('refused', 'no IndexedDB');
        return;
      }
      FS.mkdir(bomboFolder);
      FS.mount(IDBFS, {}, bomboFolder);
      FS.syncfs(true, function (error) {
        settle(error ? 'refused' : 'mounted', error && String(error));
      });
    } catch (error) {
      settle('refused', String(error));
    }
  });
}

Module['bomboStorage'] = 'pending';
Module['bomboTabLock'] = 'unknown';
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  addRunDependency('bombo-storage');
  bomboTakeTabLock().then(function (lock) {
    Module['bomboTabLock'] = lock;
    return bomboMountStorage();
  }).then(function (state) {
    Module['bomboStorage'] = state;
    removeRunDependency('bombo-storage');
  });
});

// Copies the file system's changes into the browser's storage in the background; a call while
// one copy runs makes one more run after it, so the last write is always copied. A copy the
// browser refuses (its quota, the player's settings) is noted for the game, which tells the
// player, in the player's language, that its points are not being kept, rather than let it
// claim a save; the next copy kept clears it.
var bomboSyncing = false;
var bomboSyncAgain = false;
Module['bomboSyncs'] = 0;
Module['bomboSaveRefused'] = false;
Module['bomboSync'] = function () {
  if (bomboSyncing) {
    bomboSyncAgain = true;
    return;
  }
  bomboSyncing = true;
  FS.syncfs(false, function (error) {
    bomboSyncing = false;
    if (error) {
      if (!Module['bomboSaveRefused'])
        console.warn('bombo: the browser did not keep the last save: ' + error);
      Module['bomboSaveRefused'] = true;
    } else {
      Module['bomboSaveRefused'] = false;
      Module['bomboSyncs']++;
    }
    if (bomboSyncAgain) {
      bomboSyncAgain = false;
      Module['bomboSync']();
    }
  });
};

// The address the game asked to open in a new tab. Browsers open a tab only from inside the
// handler of the player's gesture (popup blockers refuse any other), and the game handles a
// press in its frame, which runs outside every handler: so the page keeps the address and opens
// it as the gesture that made the press ends (the finger or the button lifted, the key let go).
// A gesture over before the game's frame saw its press (a click quicker than a frame) leaves the
// address to be opened at once, while the browser still counts the gesture as just made.
var bomboToOpen = null;
var bomboGestures = 0;  // pointers and keys down now
Module['bomboOpen'] = function (address) {
  bomboToOpen = address;
  if (bomboGestures === 0 && navigator.userActivation && navigator.userActivation.isActive)
    bomboOpenNow();
};
function bomboOpenNow() {
  if (bomboToOpen === null) return;
  var address = bomboToOpen;
  bomboToOpen = null;
  var opened = window.open(address, '_blank');
  if (opened) opened.opener = null;  // the page opened gets no hold on the game's
}
function bomboGestureEnds() {
  bomboGestures = Math.max(0, bomboGestures - 1);
  bomboOpenNow();
  bomboFullScreenNow();
}

// Full screen through the Fullscreen API, asked for as an address is opened: browsers grant it
// only from inside the handler of the player's gesture, so the page asks as the gesture ends.
// The whole page fills the screen, and the canvas with it.
var bomboFullScreenAsked = false;
Module['bomboCanFullScreen'] = function () {
  return !!(document.fullscreenEnabled && document.documentElement.requestFullscreen);
};
Module['bomboToggleFullScreen'] = function () {
  bomboFullScreenAsked = true;
  if (bomboGestures === 0 && navigator.userActivation && navigator.userActivation.isActive)
    bomboFullScreenNow();
};
function bomboFullScreenNow() {
  if (!bomboFullScreenAsked) return;
  bomboFullScreenAsked = false;
  var asked = document.fullscreenElement ? document.exitFullscreen()
                                         : document.documentElement.requestFullscreen(
                                               {navigationUI: 'hide'});
  if (asked && asked.catch)
    asked.catch(function (error) { console.warn('bombo: no full screen: ' + error); });
}

// The player's language, as the game last read or changed it: the page's own words follow it
// (shell.html keeps it for the next visit's loading line).
Module['bomboLanguage'] = function (language) {
  if (typeof bomboSayLanguage === 'function') bomboSayLanguage(language);
};
// On the window, in the capture phase: before the game's own handlers, whatever they stop.
window.addEventListener('pointerdown', function () { bomboGestures++; }, true);
window.addEventListener('keydown', function (event) { if (!event.repeat) bomboGestures++; }, true);
['pointerup', 'pointercancel', 'keyup'].forEach(function (type) {
  window.addEventListener(type, bomboGestureEnds, true);
});

// Whether every write so far is in the browser's storage.
Module['bomboSynced'] = function () { return !bomboSyncing && !bomboSyncAgain; };

// The draw that index.html#watch=S asks to watch, or -1.
Module['bomboWatchSeed'] = function () {
  var watched = /^#watch=(\d{1,15})$/.exec(location.hash);
  return watched ? Number(watched[1]) : -1;
};

// The code of the draw that index.html#draw=CODE asks to watch again, or ''.
Module['bomboDrawCode'] = function () {
  var asked = /^#draw=([0-9A-Za-z.]{1,200})$/.exec(location.hash);
  return asked ? asked[1] : '';
};

// A draw of the history shared: a link that plays it again, copied for the player to paste.
// The last one is kept for the page's tests (and for a browser that refuses the clipboard).
Module['bomboShare'] = function (code) {
  var link = location.origin + location.pathname + '#draw=' + code;
  Module['bomboShared'] = link;
  console.log('bombo: shared ' + link);
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(link).catch(function () {});
};

// When the game is up, and when its first frame is drawn (the page's tests time it).
Module['bomboStarted'] = function () {
  document.getElementById('loading').style.display = 'none';
  console.log('bombo: started');
};
Module['bomboFirstFrame'] = function () {
  if (!Module['bomboFirstFrameAt']) {
    Module['bomboFirstFrameAt'] = performance.now();
    console.log('bombo: first frame drawn');
    bomboKeepOffline();
  }
};

// The service worker keeps this build's files for a visit without a network. Registered once
// the game is up, so that it takes them from the browser's cache rather than downloading them a
// second time while the game loads.
function bomboKeepOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('sw.js').then(function () {
    console.log('bombo: kept for offline play');
  }, function (error) {
    console.warn('bombo: not kept for offline play: ' + error);
  });
}
