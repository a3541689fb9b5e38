// The browser build as a phone's device treats it, at a phone's real metrics (CSS px at three
// device pixels each, touch only): a finger that never goes dead, whatever the finger pressed
// before (a replay, the menu, a second finger, a cancelled touch); a page that goes out of sight
// mid-draw; the browser's Back and a close while a paid draw runs.
'use strict';
const {after, describe, test} = require('node:test');
const s = require('./support.js');

after(s.stopServing);

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const phones = {
  upright: {width: 390, height: 844, deviceScaleFactor: 3},
  sideways: {width: 844, height: 390, deviceScaleFactor: 3},
};

// Sets the page to a phone's shape; once the game is up, waits until the canvas has taken it and
// the game has laid itself out again.
async function phoneShape(page, phone) {
  await page.setViewport({...phones[phone], isMobile: true, hasTouch: true});
  if (!(await s.started(page).catch(() => false))) return;
  await s.until(() => page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return canvas.width === Math.round(innerWidth * devicePixelRatio) &&
           canvas.height === Math.round(innerHeight * devicePixelRatio);
  }), `the canvas at the ${phone} shape`, 30);
  await pause(1000);
}

// The game in a new tab at a phone's shape, its first frame drawn; `prepare` runs before the
// page's own scripts.
async function openPhone(browser, phone, {prepare} = {}) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  await phoneShape(page, phone);
  if (prepare) await page.evaluateOnNewDocument(prepare);
  await page.goto(await s.address(), {waitUntil: 'load', timeout: 60000});
  await s.until(() => s.started(page), 'the first frame');
  return {page, lines};
}

// Runs `body`; on a failure, leaves a screenshot and the page's last lines with the error.
async function explained(opened, name, body) {
  try {
    return await body();
  } catch (error) {
    await s.shoot(opened.page, `device-${name}-failed.png`).catch(() => {});
    error.message += `\nconsole:\n${opened.lines.slice(-30).join('\n')}`;
    throw error;
  }
}

// Whether the control takes a finger: tapped, `done` comes true within 20 s.
async function takesAFinger(page, path, done, what) {
  await s.tap(page, path, 60);
  await s.until(done, `${what} after a finger on ${path}`, 20);
}

// Whether the element at `path` is shown and takes a press now.
async function usable(page, path) {
  return (await s.element(page, path))?.usable === true;
}

// Whether the element at `path` takes a press on the page itself (a panel slid off it does not).
async function onPage(page, path) {
  const found = await s.element(page, path);
  const {width, height} = page.viewport();
  return found?.usable === true && found.x >= 0 && found.x <= width && found.y >= 0 &&
         found.y <= height;
}

// From the title to a ticket paid or free, drawing automatically once it is played.
async function toDraw(page, {free = false} = {}) {
  await s.tap(page, 'Canvas/BtnPlay');
  await s.until(async () => (await s.scene(page)).name === 'Juego', 'the drum scene');
  await s.tap(page, 'Canvas/BtnPlay');
  // The ticket grows in: a finger waits for it to stand still.
  if (free) await s.tapStill(page, 'Canvas/Boleto/BtnAlePadre/BtnModo');
  await s.markTicket(page, 15);
  await s.tap(page, 'Canvas/Boleto/BtnJugar');
  await s.tap(page, 'Canvas/BtnAuto');
}

// Points of a finger on the glass for the DevTools protocol's touch events, in CSS px.
function touch(id, x, y) {
  return {id, x: Math.round(x), y: Math.round(y), radiusX: 5, radiusY: 5, force: 1};
}

describe('a finger at a phone\'s metrics', () => {
  // A finger that pressed Watch lifted inside the replay, and every later finger was dropped.
  test('every control takes a finger after a replay, upright and sideways', async () => {
    const {browser} = await s.launch();
    try {
      const opened = await openPhone(browser, 'upright');
      const {page} = opened;
      await explained(opened, 'after-replay', async () => {
        await toDraw(page, {free: true});
        await s.until(async () => (await s.store(page)).draws.length === 1, 'the draw kept');
        for (const phone of ['upright', 'sideways']) {
          await phoneShape(page, phone);
          await takesAFinger(page, 'Canvas/BtnHistorial',
                             () => usable(page, 'Canvas/HistorialVer/BtnCerrar'), 'the history');
          await takesAFinger(page, 'Canvas/HistorialVer/Lista/Fila0/BtnVer',
                             () => usable(page, 'Canvas/Repeticion/BtnSalir'), 'the replay');
          await s.shoot(page, `device-${phone}-replay.png`);
          await takesAFinger(page, 'Canvas/Repeticion/BtnSalir',
                             async () => !(await s.element(page, 'Canvas/Repeticion/BtnSalir')),
                             'back in the game');
          // Back in the game: the history's close, the menu and its OK, the flags.
          await takesAFinger(page, 'Canvas/HistorialVer/BtnCerrar',
                             async () => !(await usable(page, 'Canvas/HistorialVer/BtnCerrar')),
                             'the history closed');
          await takesAFinger(page, 'Canvas/BtnMenu',
                             () => onPage(page, 'Canvas/Menu/BtnGuardarAudio'), 'the menu open');
          await pause(1500);  // the menu slides in
          await takesAFinger(page, 'Canvas/Menu/BtnGuardarAudio',
                             async () => !(await onPage(page, 'Canvas/Menu/BtnGuardarAudio')),
                             'the menu closed');
          await s.shoot(page, `device-${phone}-after-replay.png`);
        }
      });
    } finally {
      await browser.close();
    }
  });

  test('a second finger is ignored without holding up the first, and a cancelled touch ends',
       async () => {
         const {browser} = await s.launch();
         try {
           const opened = await openPhone(browser, 'upright');
           const {page} = opened;
           await explained(opened, 'second-finger', async () => {
             const cdp = await page.target().createCDPSession();
             const play = await s.until(async () => {
               const found = await s.element(page, 'Canvas/BtnPlay');
               return found?.usable ? found : null;
             }, 'the title\'s Play');
             const aside = {x: 20, y: 20};  // over no control
             const send = (type, points) => cdp.send('Input.dispatchTouchEvent',
                                                     {type, touchPoints: points});
             // A first finger aside, a second one on Play: the second presses nothing.
             await send('touchStart', [touch(1, aside.x, aside.y)]);
             await send('touchStart', [touch(1, aside.x, aside.y), touch(2, play.x, play.y)]);
             await send('touchEnd', [touch(1, aside.x, aside.y)]);
             await pause(1500);
             s.assert.strictEqual((await s.scene(page)).name, 'Titulo', 'the second finger pressed');
             await send('touchEnd', []);
             // A touch the system cancels: the next finger still presses.
             await send('touchStart', [touch(3, aside.x, aside.y)]);
             await send('touchCancel', []);
             await pause(500);
             await page.touchscreen.tap(play.x, play.y);
             await s.until(async () => (await s.scene(page)).name === 'Juego',
                           'Play taken after a second finger and a cancelled touch', 20);
           });
         } finally {
           await browser.close();
         }
       });
});

// A restless player's finger at a phone's shape, over the game, its sheets, a replay and the
// advert: taps on whatever control is up, taps anywhere, drags, a second finger, touches the
// system cancels, all drawn from a seed. Every few gestures, and at the end, whatever is up
// still takes a finger.
const restless = [
  'Canvas/BtnHistorial', 'Canvas/HistorialVer/Lista/Fila0/BtnVer', 'Canvas/HistorialVer/BtnCerrar',
  'Canvas/HistorialVer/Lista/BtnSiguiente', 'Canvas/HistorialVer/Lista/BtnAnterior',
  'Canvas/Repeticion/BtnSalir', 'Canvas/BtnMenu', 'Canvas/Menu/BtnGuardarAudio',
  'Canvas/BtnBanderas', 'Canvas/BtnReinicio', 'Canvas/AnuncioPantalla/BtnCerrar',
  'Canvas/BtnVerBoleto', 'Canvas/BoletoVer/BtnCerrar', 'Canvas/BtnSpeed', 'Canvas/BtnVueltas',
  'Canvas/BtnManual', 'Canvas/BtnAuto', 'Canvas/BtnPublicidad', 'Canvas/BtnNuevoJuego',
  'Canvas/BtnPlay',
];

// What a finger on each control that may be up changes, to see that it was taken.
const gone = (path) => async (page) => !(await onPage(page, path));
const probes = [
  {control: 'Canvas/Repeticion/BtnSalir', taken: gone('Canvas/Repeticion/BtnSalir')},
  {control: 'Canvas/AnuncioPantalla/BtnCerrar', taken: gone('Canvas/AnuncioPantalla/BtnCerrar')},
  {control: 'Canvas/Menu/BtnGuardarAudio', taken: gone('Canvas/Menu/BtnGuardarAudio')},
  {control: 'Canvas/HistorialVer/BtnCerrar', taken: gone('Canvas/HistorialVer/BtnCerrar')},
  {control: 'Canvas/BoletoVer/BtnCerrar', taken: gone('Canvas/BoletoVer/BtnCerrar')},
  {control: 'Canvas/BtnHistorial', taken: (page) => onPage(page, 'Canvas/HistorialVer/BtnCerrar')},
];

// Whatever is up takes a finger: the first probe whose control is on the page is tapped and must
// change what it changes.
async function stillTakesAFinger(page, when) {
  const end = Date.now() + 60000;
  while (Date.now() < end) {
    for (const probe of probes) {
      if (!(await onPage(page, probe.control))) continue;
      await pause(800);  // a panel sliding in stands still
      const at = await s.element(page, probe.control);
      if (!at?.usable) continue;
      await page.touchscreen.tap(at.x, at.y);
      await s.until(() => probe.taken(page), `a finger on ${probe.control} ${when}`, 20);
      return probe.control;
    }
    await pause(500);
  }
  throw new Error(`no control to probe ${when}`);
}

// A small seeded generator (mulberry32), so that a failing run can be played again.
function seeded(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

describe('a restless finger', () => {
  const seed = Number(process.env.BOMBO_CHAOS_SEED || 1);
  test(`presses across the game, its sheets, a replay and the advert (seed ${seed})`, async (t) => {
    const {browser} = await s.launch();
    try {
      const opened = await openPhone(browser, 'upright');
      const {page} = opened;
      const random = seeded(seed);
      const pick = (list) => list[Math.floor(random() * list.length)];
      await explained(opened, 'restless', async () => {
        await toDraw(page, {free: true});
        await s.until(async () => (await s.store(page)).draws.length === 1, 'the draw kept');
        const cdp = await page.target().createCDPSession();
        const send = (type, points) =>
          cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
        const {width, height} = page.viewport();
        const anywhere = () => ({x: random() * width, y: random() * height});
        const done = {taps: 0, anywhere: 0, drags: 0, seconds: 0, cancels: 0, probes: [],
                      controls: new Set()};
        for (let gesture = 1; gesture <= 90; ++gesture) {
          const kind = random();
          if (kind < 0.55) {
            const up = [];
            for (const path of restless) if (await usable(page, path)) up.push(path);
            if (up.length) {
              const control = pick(up);
              const at = await s.element(page, control);
              await page.touchscreen.tap(at.x, at.y);
              ++done.taps;
              done.controls.add(control);
            }
          } else if (kind < 0.7) {
            const at = anywhere();
            await page.touchscreen.tap(at.x, at.y);
            ++done.anywhere;
          } else if (kind < 0.8) {
            const from = anywhere(), to = anywhere();
            await send('touchStart', [touch(1, from.x, from.y)]);
            await send('touchMove', [touch(1, (from.x + to.x) / 2, (from.y + to.y) / 2)]);
            await send('touchMove', [touch(1, to.x, to.y)]);
            await send('touchEnd', []);
            ++done.drags;
          } else if (kind < 0.9) {
            const first = anywhere(), second = anywhere();
            await send('touchStart', [touch(1, first.x, first.y)]);
            await send('touchStart', [touch(1, first.x, first.y), touch(2, second.x, second.y)]);
            await send(random() < 0.5 ? 'touchEnd' : 'touchCancel', []);
            ++done.seconds;
          } else {
            const at = anywhere();
            await send('touchStart', [touch(1, at.x, at.y)]);
            await send('touchCancel', []);
            ++done.cancels;
          }
          await pause(random() * 600);
          if (gesture % 30 === 0)
            done.probes.push(await stillTakesAFinger(page, `after ${gesture} gestures`));
        }
        t.diagnostic(JSON.stringify({...done, controls: [...done.controls]}));
      });
    } finally {
      await browser.close();
    }
  });
});

// Every write of SDL's audio callback, counted: how often it ran and the RMS of what it wrote.
function countSound() {
  window.bomboSound = {calls: 0, squares: 0, samples: 0};
  const make = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = make.apply(this, args);
    // The browser's own handler slot, given a wrapped handler: it counts after SDL has written.
    const slot = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
    Object.defineProperty(node, 'onaudioprocess', {
      get: () => slot.get.call(node),
      set: (write) => slot.set.call(node, function (event) {
        write.call(this, event);
        const sound = window.bomboSound;
        sound.calls++;
        for (let c = 0; c < event.outputBuffer.numberOfChannels; ++c) {
          for (const sample of event.outputBuffer.getChannelData(c)) {
            sound.squares += sample * sample;
            sound.samples++;
          }
        }
      }),
    });
    return node;
  };
}

async function soundSoFar(page) {
  return page.evaluate(() => ({...window.bomboSound}));
}

function rmsBetween(before, after) {
  const samples = after.samples - before.samples;
  return samples ? Math.sqrt((after.squares - before.squares) / samples) : 0;
}

describe('a page out of sight', () => {
  test('hidden 20 s mid-draw: no sound, no ball moves, and back in view the same draw ends',
       async () => {
         const {browser} = await s.launch({backgrounded: true});
         try {
           const opened = await openPhone(browser, 'upright', {prepare: countSound});
           const {page} = opened;
           await explained(opened, 'hidden', async () => {
             await toDraw(page, {free: true});
             await s.until(async () => (await s.scene(page)).racked >= 3, 'three balls racked');
             const before = await s.scene(page);
             const soundBefore = await soundSoFar(page);
             s.assert.ok(rmsBetween({squares: 0, samples: 0}, soundBefore) > 0,
                         'the draw sounded before the page was hidden');
             const other = await browser.newPage();
             await other.bringToFront();
             await s.until(() => page.evaluate(() => document.visibilityState === 'hidden'),
                           'the game\'s page hidden', 20);
             const hiddenAt = await soundSoFar(page);
             const hiddenScene = await s.scene(page);
             await pause(20000);
             const soundHidden = await soundSoFar(page);
             const hidden = await s.scene(page);
             await page.bringToFront();
             await s.until(() => page.evaluate(() => document.visibilityState === 'visible'),
                           'the game\'s page shown again', 20);
             const rms = rmsBetween(hiddenAt, soundHidden);
             s.assert.strictEqual(rms, 0, `sound while hidden: RMS ${rms}, ` +
                                  `${soundHidden.calls - hiddenAt.calls} callbacks`);
             s.assert.strictEqual(hidden.time, hiddenScene.time, 'the game clock ran while hidden');
             s.assert.deepStrictEqual(hidden.balls, hiddenScene.balls, 'a ball moved while hidden');
             s.assert.strictEqual(hidden.draw, before.draw);
             // Back in view the draw goes on, and it ends as the same draw.
             const kept = await s.until(async () => {
               const now = await s.store(page);
               return now.draws.length === 1 ? now.draws[0] : null;
             }, 'the draw kept');
             s.assert.match(kept, new RegExp(`^draw ${before.draw}:`));
             const numbers = kept.split(':')[1].trim().split(' ').slice(0, 15).map(Number);
             for (const ball of before.balls)
               s.assert.ok(numbers.includes(ball), `ball ${ball} racked before, in ${kept}`);
             await s.shoot(page, 'device-hidden-draw-ended.png');
           });
         } finally {
           await browser.close();
         }
       });
});

describe('leaving during a paid draw', () => {
  test('Back opens the game\'s menu with the stake and the draw unchanged; a close asks first',
       async () => {
         const {browser} = await s.launch();
         try {
           const opened = await openPhone(browser, 'upright');
           const {page} = opened;
           await explained(opened, 'back', async () => {
             await toDraw(page);
             await s.until(() => page.evaluate(() => history.state?.bombo === 'draw'),
                           'the game\'s own history entry once the draw is paid');
             await s.until(async () => (await s.scene(page)).racked >= 1, 'a ball racked');
             const stake = (await s.store(page)).values.Puntos;
             const before = await s.scene(page);
             const started = await page.evaluate(() => Module.bomboFirstFrameAt);
             await Promise.race([page.goBack().catch(() => {}), pause(10000)]);
             await s.until(() => onPage(page, 'Canvas/Menu/BtnGuardarAudio'),
                           'the menu opened by Back');
             s.assert.strictEqual(await page.evaluate(() => Module.bomboFirstFrameAt), started,
                                  'the game was left');
             const after = await s.scene(page);
             s.assert.strictEqual(after.draw, before.draw);
             s.assert.ok(after.racked >= before.racked, 'the draw went on');
             s.assert.strictEqual((await s.store(page)).values.Puntos, stake);
             s.assert.ok(await page.evaluate(() => history.state?.bombo === 'draw'),
                         'a second Back is the game\'s too');
             await s.shoot(page, 'device-back-menu.png');
             // Closing the page asks first.
             const asked = new Promise((resolve) => page.once('dialog', async (dialog) => {
               resolve(dialog.type());
               await dialog.dismiss();
             }));
             await page.close({runBeforeUnload: true});
             s.assert.strictEqual(await Promise.race([asked, pause(10000).then(() => 'none')]),
                                  'beforeunload');
             // Once the draw has its result the page is the player's to leave.
           });
         } finally {
           await browser.close();
         }
       });
});
