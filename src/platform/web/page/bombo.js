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
      bomboWatchConnections();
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
// one copy runs makes one more run after it, so the last write is always copied. What the
// browser made of the copies is kept for the game (Module.bomboCopy), which tells the player in
// the player's language rather than claim a save:
//   'kept'        the last copy is in the browser's storage;
//   'refused'     the browser said no (its quota, the player's settings);
//   'unanswered'  the browser has said nothing for bomboDeadline ms;
//   'cleared'     the site's data was cleared under the game, which copies its whole store
//                 into the emptied storage (said for bomboClearedShown ms at least).
// Whatever went wrong, the game keeps asking, every bomboRetry ms, until a copy is kept: only
// the files that differ from the browser's are copied, which is every file after a clearing.
var bomboDeadline = 10000;
var bomboRetry = 3000;
var bomboClearedShown = 6000;
var bomboSyncing = null;  // the copy running: {settled, deadline, fail(state, why)}
var bomboSyncAgain = false;
var bomboRetryTimer = null;
var bomboClearedUntil = 0;
Module['bomboSyncs'] = 0;
Module['bomboCopy'] = 'kept';

// A clearing is what is said for its while, whatever the copies after it meet (the storage may
// refuse to open again for a moment while the browser empties it).
function bomboSay(state, why) {
  if (Date.now() < bomboClearedUntil) state = 'cleared';
  if (state !== Module['bomboCopy'] && why)
    console.warn('bombo: the browser did not keep the last save (' + state + '): ' + why);
  Module['bomboCopy'] = state;
}

// The connection IDBFS opened, watched: a copy the browser aborts (a quota found full as it
// commits) fails at once, where IDBFS would wait for ever; a connection the browser closes
// (the site's data cleared) is forgotten, so that the next copy opens the storage afresh.
function bomboWatch(db) {
  if (db.bomboWatched) return;
  db.bomboWatched = true;
  db.addEventListener('abort', function (event) {
    var transaction = event.target && event.target.mode !== undefined ? event.target : null;
    if (transaction && transaction.mode === 'readwrite' && bomboSyncing)
      bomboSyncing.fail('refused', transaction.error || 'the write was aborted');
  });
  db.addEventListener('close', function () {
    bomboForget(db);
    bomboClearedUntil = Date.now() + bomboClearedShown;
    bomboSay('cleared', 'the site\'s data was cleared');
    if (bomboSyncing) bomboSyncing.fail('cleared', 'the site\'s data was cleared');
    else Module['bomboSync']();
  });
}

// Lets go of a connection: a copy still running on it ends as it would.
function bomboForget(db) {
  if (!db) return;
  if (IDBFS.dbs[bomboFolder] === db) delete IDBFS.dbs[bomboFolder];
  try {
    db.close();
  } catch (error) {}
}

// Every connection IDBFS opens is watched; IDBFS is there once the page's code is all loaded.
function bomboWatchConnections() {
  var getDB = IDBFS.getDB;
  IDBFS.getDB = function (name, callback) {
    getDB(name, function (error, db) {
      if (db) bomboWatch(db);
      callback(error, db);
    });
  };
}

function bomboRetryLater() {
  if (bomboRetryTimer === null)
    bomboRetryTimer = setTimeout(function () {
      bomboRetryTimer = null;
      Module['bomboSync']();
    }, bomboRetry);
}

Module['bomboSync'] = function () {
  if (bomboSyncing) {
    bomboSyncAgain = true;
    return;
  }
  clearTimeout(bomboRetryTimer);
  bomboRetryTimer = null;
  bomboSyncAgain = false;
  var copy = {settled: false};
  bomboSyncing = copy;
  function settle(state, why) {
    if (copy.settled) return;
    copy.settled = true;
    clearTimeout(copy.deadline);
    if (bomboSyncing === copy) bomboSyncing = null;
    bomboSay(state, why);
    if (state === 'kept') Module['bomboSyncs']++;
    if (bomboSyncAgain) Module['bomboSync']();
    else if (state !== 'kept') bomboRetryLater();
  }
  copy.fail = settle;
  // No word in time: the player is told, and the copy is given up: a fresh one on a fresh
  // connection follows, whatever this one's late word turns out to be.
  copy.deadline = setTimeout(function () {
    bomboForget(IDBFS.dbs[bomboFolder]);
    settle('unanswered', 'no answer in ' + bomboDeadline / 1000 + ' s');
  }, bomboDeadline);
  try {
    FS.syncfs(false, function (error) {
      if (error) {
        // A connection that failed is not used again.
        bomboForget(IDBFS.dbs[bomboFolder]);
        settle('refused', String(error && error.name ? error.name + ': ' + error.message : error));
      } else {
        settle('kept');
      }
    });
  } catch (error) {
    bomboForget(IDBFS.dbs[bomboFolder]);
    settle('refused', String(error));
  }
};

// A clearing shown for its while ends in a copy kept: the game hears it on its next frame.
setInterval(function () {
  if (Module['bomboCopy'] === 'cleared' && !bomboSyncing && Date.now() >= bomboClearedUntil &&
      bomboRetryTimer === null)
    bomboSay('kept');
}, 500);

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
Module['bomboSynced'] = function () {
  return !bomboSyncing && !bomboSyncAgain && bomboRetryTimer === null &&
         Module['bomboCopy'] !== 'refused' && Module['bomboCopy'] !== 'unanswered';
};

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

// The page out of sight: a tab hidden or left, a page frozen or put away by the browser. The
// game's clock stops and its sound is silenced at once (the audio context suspended, not merely
// fed silence); back in view, the draw goes on where it was. The game's frames stop while the
// page is hidden, so the page tells it from here rather than from a frame.
var bomboAway = false;
function bomboSetAway(away) {
  if (away === bomboAway) return;
  bomboAway = away;
  var sound = Module['SDL2'] && Module['SDL2'].audioContext;
  if (sound) {
    if (away && sound.state === 'running') sound.suspend();
    if (!away && sound.state === 'suspended') sound.resume();
  }
  if (Module['calledRun']) Module.ccall('bombo_away', null, ['number'], [away ? 1 : 0]);
}
function bomboSeen() { bomboSetAway(document.visibilityState === 'hidden'); }
document.addEventListener('visibilitychange', bomboSeen);
document.addEventListener('freeze', function () { bomboSetAway(true); });
document.addEventListener('resume', bomboSeen);
window.addEventListener('pagehide', function () { bomboSetAway(true); });
window.addEventListener('pageshow', bomboSeen);
Module['bomboAway'] = function () { return bomboAway; };

// While a paid draw runs, leaving the page would leave its stake charged and the draw unfinished:
// the browser's Back opens the game's own menu instead (a history entry the game owns, taken
// back once the draw has its result), and closing or reloading the page asks first.
var bomboAtStake = false;
var bomboOwnEntry = {bombo: 'draw'};
var bomboDropping = false;  // the game's own entry being taken back, not a Back of the player's
function bomboAskBeforeLeaving(event) {
  event.preventDefault();
  event.returnValue = '';
  return '';
}
Module['bomboStake'] = function (atStake) {
  if (atStake === bomboAtStake) return;
  bomboAtStake = atStake;
  if (atStake) {
    window.addEventListener('beforeunload', bomboAskBeforeLeaving);
    if (!(history.state && history.state.bombo)) history.pushState(bomboOwnEntry, '');
  } else {
    window.removeEventListener('beforeunload', bomboAskBeforeLeaving);
    if (history.state && history.state.bombo) {
      bomboDropping = true;
      history.back();
    }
  }
};
window.addEventListener('popstate', function () {
  if (bomboDropping) {
    bomboDropping = false;
    return;
  }
  if (!bomboAtStake) return;
  history.pushState(bomboOwnEntry, '');
  Module.ccall('bombo_back', null, [], []);
});
