// One draw on every device: the browser's physics is the desktop's bit for bit. The pinned draws
// play in the page as the table has them; the automatic draws of the page are the desktop's; a
// player's draw kept on the desktop plays the same fifteen in the browser from its code, and one
// kept in the browser, shared from its history, plays the same in the browser and on the
// desktop.
'use strict';
const {after, describe, test} = require('node:test');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const s = require('./support.js');

after(s.stopServing);

function desktop() {
  const binary = process.env.BOMBO_DESKTOP_BIN;
  if (!binary || !fs.existsSync(binary))
    throw new Error(`the desktop game is needed (BOMBO_DESKTOP_BIN, not '${binary}')`);
  return binary;
}

function run(args, env = {}) {
  return execFileSync(desktop(), args, {encoding: 'utf8', env: {...process.env, ...env},
                                        timeout: 900000});
}

// The desktop in a window of its own on a virtual display, as its tests run it.
function runInWindow(args) {
  const xvfb = path.join(s.root, 'tests/platform/sdl/under-xvfb.sh');
  return execFileSync(xvfb, [desktop(), ...args], {encoding: 'utf8',
                      env: {...process.env, SDL_AUDIODRIVER: 'dummy'}, timeout: 900000});
}

async function started(page) {
  await s.until(() => s.started(page), 'the first frame');
}

describe('the physics', () => {
  test('the pinned draws play in the page as the table has them', async () => {
    const {browser} = await s.launch();
    try {
      const {page} = await s.open(browser, 'desktop');
      await started(page);
      const report = await s.call(page, 'bombo_pinned_draws');
      const fingerprint = run(['--version']).match(/^physics (\w+)$/m);
      s.assert.ok(fingerprint, 'the desktop names its physics');
      s.assert.ok(report.startsWith(`fingerprint ${fingerprint[1]}\n`), report);
      s.assert.ok(report.endsWith('agreed\n'), report);
    } finally {
      await browser.close();
    }
  });

  test('the automatic draws of 20 seeds are the desktop\'s, and #watch=S shows them', async () => {
    const listed = run(['--simulate', '20', '--seed', '1', '--list'])
        .split('\n').filter((line) => /^seed \d+: /.test(line));
    s.assert.strictEqual(listed.length, 20);
    const {browser} = await s.launch();
    try {
      const {page} = await s.open(browser, 'desktop');
      await started(page);
      const inPage = (await s.call(page, 'bombo_automatic_draws', 1, 20)).trim().split('\n');
      s.assert.deepStrictEqual(inPage, listed);
      // Watched in the page itself, upright as a phone holds it.
      for (const seed of [3, 17]) {
        const {lines} = await s.open(browser, 'portrait', {hash: `#watch=${seed}`});
        const line = await s.untilLine(lines, new RegExp(`^seed ${seed}: `));
        s.assert.strictEqual(line, listed[seed - 1]);
      }
    } finally {
      await browser.close();
    }
  });
});

describe('a draw\'s code', () => {
  test('a draw kept and coded on the desktop plays the same fifteen in the browser', async () => {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'bombo-draw-'));
    const out = run(['--headless', '--seed', '5', '--data-dir', data]);
    const code = out.match(/^Draw code: (\S+)$/m);
    const drawn = out.match(/^Draw: (.+)$/m);
    s.assert.ok(code && drawn, out);
    s.assert.ok(code[1].length <= 40, `a typical match's code is short: ${code[1]}`);
    const {browser} = await s.launch();
    try {
      const {page, lines} = await s.open(browser, 'portrait', {hash: `#draw=${code[1]}`});
      const line = await s.untilLine(lines, /^draw \d+: /);
      s.assert.strictEqual(line, `draw 5: ${drawn[1].trim()}`);
      await s.shoot(page, 'draw-from-desktop-code.png');
      // It counted for nothing: the page kept no store of it.
      s.assert.deepStrictEqual((await s.store(page)).draws, []);
    } finally {
      await browser.close();
    }
  });

  test('a draw kept in the browser, shared from its history, plays the same anywhere',
       async () => {
    const {browser} = await s.launch();
    try {
      const {page} = await s.open(browser, 'portrait');
      await started(page);
      await s.tap(page, 'Canvas/BtnPlay');
      await s.until(async () => (await s.scene(page)).name === 'Juego', 'the drum scene');
      await s.tap(page, 'Canvas/BtnPlay');
      // The ticket grows in: a finger waits for it to stand still.
      await s.tapStill(page, 'Canvas/Boleto/BtnAlePadre/BtnAle15');
      await new Promise((resolve) => setTimeout(resolve, 1500));
      await s.tap(page, 'Canvas/Boleto/BtnJugar');
      // The automatic drawing, tapped again while a tap is not taken (the ticket still filling).
      await s.until(async () => {
        const auto = await s.element(page, 'Canvas/BtnAuto');
        if (auto && auto.usable) await page.touchscreen.tap(auto.x, auto.y);
        return (await s.scene(page)).racked > 0;
      }, 'the automatic drawing');
      const kept = await s.until(async () => {
        const now = await s.store(page);
        return now.draws.length === 1 ? now.draws[0] : null;
      }, 'the draw kept', 600);
      const [, seed, numbers, code] =
          kept.match(/^draw (\d+):((?: \d+){15}) matches .* code (\S+)$/);
      s.assert.notStrictEqual(code, 'none', kept);
      s.assert.ok(code.length <= 40, `a typical match's code is short: ${code}`);
      await s.shoot(page, 'draw-kept-final-ticket.png');

      // Shared from the history: a link to the draw.
      await s.until(async () => (await s.element(page, 'Canvas/BtnHistorial'))?.usable,
                    'the history\'s control');
      await s.tap(page, 'Canvas/BtnHistorial');
      await s.tap(page, 'Canvas/HistorialVer/Lista/Fila0/BtnCompartir');
      const link = await s.until(() => page.evaluate(() => Module.bomboShared), 'the shared link');
      s.assert.ok(link.endsWith(`#draw=${code}`), link);
      await s.shoot(page, 'draw-shared-from-history.png');

      // The link, opened in another tab, plays the same fifteen.
      const other = await browser.newPage();
      const lines = [];
      other.on('console', (message) => lines.push(message.text()));
      await other.setViewport({...s.shapes.landscape, deviceScaleFactor: 1, isMobile: true,
                               hasTouch: true});
      await other.goto(link, {waitUntil: 'load', timeout: 60000});
      const replayed = await s.untilLine(lines, /^draw \d+: /);
      s.assert.strictEqual(replayed, `draw ${seed}:${numbers}`);
      await s.shoot(other, 'draw-shared-link-played.png');

      // And on the desktop, from the same code.
      const watched = runInWindow(['--watch-draw', code, '--exit', '--width', '720',
                                   '--height', '1280']);
      s.assert.ok(watched.split('\n').includes(`draw ${seed}:${numbers}`), watched);
    } finally {
      await browser.close();
    }
  });
});
