// The browser's copy of the save, tested where a phone's browser lets it down: a quota too small
// for it, and a write the browser never answers. Each time the game says so on screen, keeps
// trying, and once the storage takes writes again a reload finds every draw and the balance it
// had shown.
'use strict';
const {after, describe, test} = require('node:test');
const s = require('./support.js');
const {matchThrough, origin} = require('./storage.js');

after(s.stopServing);

describe('a browser that does not keep the save', () => {
  test('a quota of 1 KB: the notice shows, and the match is kept once the quota is back',
       async (t) => {
         await matchThrough(t, 'quota', {
           what: 'refused',
           fault: async (page, session) => {
             await session.send('Storage.overrideQuotaForOrigin',
                                {origin: await origin(), quotaSize: 1024});
             return {};
           },
           mend: async (page, session) => {
             await session.send('Storage.overrideQuotaForOrigin', {origin: await origin()});
           },
         });
       });

  test('a write the browser never answers: the notice shows, and the match is kept once it ' +
       'answers', async (t) => {
    await matchThrough(t, 'unanswered', {
      what: 'unanswered',
      fault: async (page) => {
        await page.evaluate(() => { window.bomboStall = true; });
        return {};
      },
      mend: async (page) => {
        await page.evaluate(() => window.bomboAnswer());
      },
    });
  });
});
