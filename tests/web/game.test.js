// The browser build, tested as a phone's player meets it: Debian's Chromium at a phone's shapes
// with touch, the game played by finger alone, the page reloaded, a draw watched, and the
// browser's storage taken away.
'use strict';
const {after, describe, test} = require('node:test');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const s = require('./support.js');

after(s.stopServing);

for (const shape of ['landscape', 'portrait']) {
  describe(`a phone held in ${shape}`, () => {
    test('a whole match by touch alone, and a reload keeps what it left', async () => {
      const {browser} = await s.launch();
      try {
        const page = await s.open(browser, shape);
        const end = await s.playMatch(page, shape).catch(async (error) => {
          await s.shoot(page.page, `${shape}-failed.png`).catch(() => {});
          error.message += `\nconsole:\n${page.lines.slice(-40).join('\n')}`;
          throw error;
        });
        s.assert.ok(end.persistent, 'the store is kept in the browser');
        const drawn = end.draws[0].match(/^draw \d+:((?: \d+){15}) matches (\d+)/);
        s.assert.ok(drawn, `a drawn line: ${end.draws[0]}`);
        const numbers = drawn[1].trim().split(' ').map(Number);
        s.assert.strictEqual(new Set(numbers).size, 15);
        const matches = numbers.filter((n) => n <= 15).length;
        s.assert.strictEqual(Number(drawn[2]), matches, 'the matches of the ticket 1..15');

        await s.until(() => s.synced(page.page), 'the store copied into the browser\'s storage');
        page.lines.length = 0;
        await page.page.reload({waitUntil: 'load'});
        await s.until(() => s.started(page.page), 'the first frame after the reload');
        s.assert.deepStrictEqual(s.kept(await s.store(page.page)), s.kept(end));
      } finally {
        await browser.close();
      }
    });
  });
}

describe('a phone turned', () => {
  test('the page follows a rotation: the canvas fills the new shape and the buttons follow',
       async () => {
         const {browser} = await s.launch();
         try {
           const {page} = await s.open(browser, 'landscape');
           await s.until(() => s.started(page), 'the first frame');
           const before = await s.element(page, 'Canvas/BtnPlay');
           await page.setViewport({...s.shapes.portrait, deviceScaleFactor: 1, isMobile: true,
                                   hasTouch: true});
           await s.until(() => page.evaluate(() => {
             const canvas = document.getElementById('canvas');
             return canvas.width === innerWidth && canvas.height === innerHeight;
           }), 'the canvas at the portrait shape');
           const after = await s.element(page, 'Canvas/BtnPlay');
           s.assert.notDeepStrictEqual(after, before, 'Play laid out again');
           s.assert.ok(after.x > 0 && after.x < 1080 && after.y > 0 && after.y < 2340,
                       `Play inside the portrait page: ${JSON.stringify(after)}`);
           await s.tap(page, 'Canvas/BtnPlay');
           await s.until(async () => (await s.scene(page)).name === 'Juego', 'the drum scene');
           await s.shoot(page, 'turned-to-portrait.png');
         } finally {
           await browser.close();
         }
       });
});

// The desktop's line for draw S, when the desktop game is at hand.
function desktopLine(seed) {
  const binary = process.env.BOMBO_DESKTOP_BIN;
  if (!binary || !fs.existsSync(binary)) return null;
  const out = execFileSync(binary, ['--simulate', '1', '--seed', String(seed), '--list'],
                           {encoding: 'utf8'});
  return out.split('\n').find((line) => line.startsWith(`seed ${seed}:`)) || null;
}

describe('watching a draw', () => {
  for (const seed of [1, 2]) {
    test(`#watch=${seed} prints the draw's fifteen numbers`, async (t) => {
      const {browser} = await s.launch();
      try {
        const {lines} = await s.open(browser, 'landscape', {hash: `#watch=${seed}`});
        const line = await s.untilLine(lines, new RegExp(`^seed ${seed}: `));
        const numbers = line.split(': ')[1].split(' ').map(Number);
        s.assert.strictEqual(numbers.length, 15, line);
        s.assert.strictEqual(new Set(numbers).size, 15, line);
        s.assert.ok(numbers.every((n) => n >= 1 && n <= 25), line);
        const desktop = desktopLine(seed);
        if (desktop)
          t.diagnostic(`browser "${line}" ${line === desktop ? 'equals' : 'differs from'} ` +
                       `desktop "${desktop}"`);
      } finally {
        await browser.close();
      }
    });
  }
});

describe('a browser that keeps nothing', () => {
  test('without IndexedDB the game plays from memory and says it saves nothing', async () => {
    const {browser} = await s.launch();
    try {
      const {page, lines} = await s.open(browser, 'landscape', {
        prepare: () => Object.defineProperty(window, 'indexedDB', {value: undefined}),
      });
      await s.until(() => s.started(page), 'the first frame');
      await s.untilLine(lines, /^AvisoGuardado there is no usable folder for the save$/);
      s.assert.strictEqual((await s.store(page)).persistent, false);
      // It plays: Play leads to the drum.
      await s.tap(page, 'Canvas/BtnPlay');
      await s.until(async () => (await s.scene(page)).name === 'Juego', 'the drum scene');
      await s.shoot(page, 'no-storage.png');
    } finally {
      await browser.close();
    }
  });

  // The game's own notice says it, in the player's language, switched with the flags like
  // everything else; once the browser keeps a write again it goes.
  test('a browser that refuses a save (its quota) says so in the player\'s language',
       async () => {
         const said = [
           'No se está guardando el progreso:\nel navegador se negó a guardarlo',
           'Progress is not being saved:\nthe browser refused to store it',
           'La progression n\'est pas enregistrée :\nle navigateur a refusé de l\'enregistrer',
           'O progresso não está sendo salvo:\no navegador se recusou a guardá-lo',
         ];
         const notice = 'Canvas/AvisoGuardado/Text';
         const {browser} = await s.launch();
         try {
           const {page} = await s.open(browser, 'landscape', {
             prepare: () => {
               // Once asked to, every write to IndexedDB fails as a full quota makes it fail.
               const put = IDBObjectStore.prototype.put;
               IDBObjectStore.prototype.put = function (...args) {
                 if (window.bomboRefuseWrites)
                   throw new DOMException('the quota is full', 'QuotaExceededError');
                 return put.apply(this, args);
               };
             },
           });
           await s.until(() => s.started(page), 'the first frame');
           s.assert.strictEqual(await s.text(page, notice), null);
           await s.tap(page, 'Canvas/BtnPlay');
           await s.until(async () => (await s.scene(page)).name === 'Juego', 'the drum scene');
           await page.evaluate(() => { window.bomboRefuseWrites = true; });
           // Each flag writes the language to the store, which the browser refuses.
           const choose = (idioma) => s.chooseLanguage(page, idioma);
           for (const idioma of [1, 2, 3, 0]) {
             await choose(idioma);
             await s.until(async () => (await s.text(page, notice)) === said[idioma],
                           `the notice in language ${idioma}: ${said[idioma]}`);
             await s.shoot(page, `save-refused-${idioma}.png`);
           }
           // The page adds no notice of its own beside the game's.
           s.assert.strictEqual(
               await page.evaluate(() => document.body.innerText.includes('Bombo\'s points')),
               false);
           await page.evaluate(() => { window.bomboRefuseWrites = false; });
           await choose(1);
           await s.until(async () => (await s.text(page, notice)) === null,
                         'the notice gone once a write is kept');
         } finally {
           await browser.close();
         }
       });

  test('a second tab plays without writing and says so', async () => {
    const {browser} = await s.launch();
    try {
      const first = await s.open(browser, 'landscape');
      await s.until(() => s.started(first.page), 'the first tab\'s first frame');
      s.assert.strictEqual((await s.store(first.page)).persistent, true);
      const second = await s.open(browser, 'landscape');
      await s.until(() => s.started(second.page), 'the second tab\'s first frame');
      await s.untilLine(second.lines,
                        /^AvisoGuardado another copy of the game is using the same save$/);
      s.assert.strictEqual((await s.store(second.page)).persistent, false);
    } finally {
      await browser.close();
    }
  });

  test('without WebGL2 one line says so instead of a blank page', async () => {
    const {browser} = await s.launch();
    try {
      const {page} = await s.open(browser, 'portrait', {
        prepare: () => {
          delete window.WebGL2RenderingContext;
        },
      });
      const text = await s.until(
          () => page.evaluate(() => document.getElementById('message')?.textContent),
          'the message');
      s.assert.match(text, /needs WebGL2/);
      s.assert.strictEqual(await page.evaluate(() => typeof Module), 'undefined');
    } finally {
      await browser.close();
    }
  });
});

// The page's settings file, in the page's data, made to offer the title's button to a promoted
// game at `address`: the same settings without their comments and that address, as long as the
// file was, so that nothing else of the data moves.
function withPromotedGame(data, address) {
  const conf = fs.readFileSync(path.join(s.root, 'assets/bombo.conf'));
  const at = data.indexOf(conf);
  s.assert.ok(at >= 0, 'the settings file in the page\'s data');
  const settings = conf.toString().split('\n').filter(
      (line) => line.trim() && !line.startsWith('#') && !line.startsWith('promoted_app.'));
  const text = `${settings.join('\n')}\npromoted_app.address = ${address}\n#`;
  s.assert.ok(text.length < conf.length, 'room for the address');
  Buffer.from(text.padEnd(conf.length - 1, '#') + '\n').copy(data, at);
  return data;
}

// A browser opens a tab only from the handler of the player's gesture; the game handles a press
// in its frame. A finger held on the button past the frame that takes its press, and a click
// quicker than a frame: either way the page is opened, in a tab of its own, from the gesture.
describe('the title\'s button to a promoted game', () => {
  const address = 'https://bombo.invalid/more-games';
  for (const gesture of ['a finger held', 'a quick click']) {
    test(`opens its page in a new tab at ${gesture}`, async () => {
      const {browser} = await s.launch();
      try {
        const page = await browser.newPage();
        await page.setRequestInterception(true);
        page.on('request', (request) => {
          if (!/\/index\.[0-9a-f]+\.data$/.test(request.url())) return request.continue();
          const data = fs.readFileSync(path.join(s.buildDir, 'linked/index.data'));
          return request.respond({status: 200, contentType: 'application/octet-stream',
                                  body: withPromotedGame(data, address)});
        });
        await page.setViewport({...s.shapes.landscape, deviceScaleFactor: 1, isMobile: true,
                                hasTouch: true});
        await page.evaluateOnNewDocument(() => {
          // Every open the page asks for, with the event being handled when it asks.
          const open = window.open;
          window.bomboOpens = [];
          window.open = function (...args) {
            window.bomboOpens.push({address: args[0], during: window.event?.type || null,
                                    active: navigator.userActivation.isActive});
            return open.apply(this, args);
          };
        });
        await page.goto(await s.address(), {waitUntil: 'load', timeout: 60000});
        await s.until(() => s.started(page), 'the first frame');
        const button = await s.until(async () => {
          const found = await s.element(page, 'Canvas/BtnNewApp');
          return found && found.usable ? found : null;
        }, 'the button to the promoted game');
        const opened = browser.waitForTarget((target) => target.url().startsWith(address),
                                             {timeout: 30000});
        if (gesture === 'a finger held') {
          await page.touchscreen.touchStart(button.x, button.y);
          // The game takes the press in a frame while the finger is still down.
          await s.until(async () => !(await s.element(page, 'Canvas/BtnNewApp'))?.usable,
                        'the press taken');
          s.assert.deepStrictEqual(await page.evaluate(() => window.bomboOpens), [],
                                   'nothing opened from the frame');
          await page.touchscreen.touchEnd();
        } else {
          await page.mouse.click(button.x, button.y);
        }
        await opened;
        const opens = await page.evaluate(() => window.bomboOpens);
        s.assert.strictEqual(opens.length, 1, JSON.stringify(opens));
        s.assert.strictEqual(opens[0].address, address);
        s.assert.ok(opens[0].active, `opened with the gesture's activation: ${JSON.stringify(opens)}`);
        if (gesture === 'a finger held')
          s.assert.strictEqual(opens[0].during, 'pointerup', 'opened in the lift\'s handler');
      } finally {
        await browser.close();
      }
    });
  }
});
