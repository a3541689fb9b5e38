// The browser's copy of the save when the site's data is cleared in the middle of a match (the
// game says so and writes its whole store again), and what a match's saves copy into the
// browser's storage.
'use strict';
const {after, describe, test} = require('node:test');
const s = require('./support.js');
const {matchThrough, meterAndStall, notice, noticeSays, origin} = require('./storage.js');

after(s.stopServing);

describe('a storage cleared under the game', () => {
  test('the site\'s data cleared mid-match: the notice shows, and the whole store is written ' +
       'again', async (t) => {
    await matchThrough(t, 'cleared', {
      what: 'cleared',
      fault: async (page, session) => {
        const broken = {shown: null};
        broken.during = async (racked) => {
          if (racked !== 5) return;
          await session.send('Storage.clearDataForOrigin',
                             {origin: await origin(), storageTypes: 'indexeddb'});
          broken.shown = await noticeSays(page, 'cleared', 20);
          t.diagnostic(`cleared: the notice ${broken.shown === null ? 'never showed' : `showed ${broken.shown} s after the clearing`}; ` +
                       `on screen: ${JSON.stringify(await s.text(page, notice))}`);
          t.diagnostic(`cleared: ${await s.shoot(page, 'save-cleared-notice.png')}`);
        };
        return broken;
      },
      mend: async () => {},
    });
  });
});

describe('what a save copies', () => {
  // What a match's saves copy into the browser's storage: each file's bytes, per save.
  test('a match\'s saves copy what changed, not the whole write-ahead log each time', async (t) => {
    const {browser} = await s.launch();
    try {
      const opened = await s.open(browser, 'landscape', {prepare: meterAndStall});
      const {page} = opened;
      await s.until(() => s.started(page), 'the first frame');
      await s.until(() => s.synced(page), 'the first copy');
      const before = await page.evaluate(() => ({puts: window.bomboPuts.length,
                                                 syncs: Module.bomboSyncs}));
      await s.playMatch(opened, 'save-bytes');
      await s.until(() => s.synced(page), 'the last copy');
      const {puts, syncs} = await page.evaluate(() => ({puts: window.bomboPuts,
                                                        syncs: Module.bomboSyncs}));
      const match = puts.slice(before.puts);
      const saves = syncs - before.syncs;
      const byFile = {};
      for (const {file, bytes} of match) {
        const name = file.replace(/^.*\//, '');
        byFile[name] = byFile[name] || {puts: 0, bytes: 0, largest: 0};
        byFile[name].puts++;
        byFile[name].bytes += bytes;
        byFile[name].largest = Math.max(byFile[name].largest, bytes);
      }
      const total = match.reduce((sum, put) => sum + put.bytes, 0);
      t.diagnostic(`a match: ${saves} saves copied ${total} bytes, ${Math.round(total / saves)} ` +
                   `per save; by file ${JSON.stringify(byFile)}`);
      const wal = byFile['prefs.sqlite3-wal'] || {largest: 0};
      // The log is emptied into the file before each copy: never more than a few pages of it.
      s.assert.ok(wal.largest <= 16 * 1024, `the largest -wal copied: ${wal.largest} bytes`);
    } finally {
      await browser.close();
    }
  });
});
