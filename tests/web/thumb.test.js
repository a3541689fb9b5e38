// The game at the sizes a thumb and an eye need, on phones as their browsers report them
// (CSS px at 2.625 or 3 device pixels per px, touch, fingers only), from the game's own layout:
// a whole match played by finger, every panel of it measured on the way, each shown control at
// least 44 x 44 CSS px and none over another, the captions of the screen's controls at least
// 12 CSS px high, all of it inside the safe area. What is still short is named below (the
// ticket's own controls, the panels' insides); every shortfall, known or not, goes with what
// each moment measured to build-web/layout/<shape>.json, its pictures to build-web/screenshots.
'use strict';
const {after, describe, test} = require('node:test');
const fs = require('node:fs');
const path = require('node:path');
const s = require('./support.js');

after(s.stopServing);

const kThumb = 44, kText = 12, kTicketNumber = 16;
const phones = (process.env.BOMBO_THUMB_SHAPES || 'phone390,phone360,phone412,sideways844').split(',');

// What is still short of a thumb on a phone: the ticket's own controls, laid out for a wider
// screen, and inside the panels that open over the game (the history's lines and pages, the
// saved ticket's erase, the sound menu); on its side, the controls under the ticket and the
// replay's close control too.
function knownShortHere(at, shape) {
  const everywhere = [/^Canvas\/Boleto\//, /^Canvas\/HistorialVer\/Lista\//, /BtnBorrar$/,
                      /^Canvas\/Menu\//];
  const sideways = [/^Canvas\/Btn(CartelPubli|Historial|VerBoleto)$/, /^Canvas\/Repeticion\/BtnSalir$/];
  const {width, height} = s.shapes[shape];
  return everywhere.some((r) => r.test(at)) || (width > height && sideways.some((r) => r.test(at)));
}
// The texts held to the rule yet: upright, the captions of the screen's own controls (the top
// row's, the bottom rows', the title's) and the status line under them; the rest are measured,
// kept and listed.
const isHeldTextHere = (at, shape) => s.shapes[shape].height > s.shapes[shape].width &&
    (/^Canvas\/Btn[A-Za-z0-9]+\/(Text|Nombre)$/.test(at) || /^Canvas\/Texto(Conexion|Estado)$/.test(at));
// Known to overlap yet: a new match's control stands over Manual, which stays shown under it.
const knownOverlapHere = (a, b) => /BtnNuevoJuego$/.test(a) && /BtnManual$/.test(b) ||
    /BtnManual$/.test(a) && /BtnNuevoJuego$/.test(b);

// A ticket's cell, "Canvas/Boleto/7", and its number's caption.
const isCell = (at) => /^Canvas\/Boleto\/\d+$/.test(at);
const isCellNumber = (at) => /^Canvas\/Boleto\/\d+\/Text$/.test(at);

// What breaks the rules at one moment, each named with its control or text, the shape and the
// moment; `inset` is the safe area's insets {top, right, bottom, left} in CSS px.
// With `every`, nothing is known: every shortfall is listed (kept in the moment's record).
function faults(measured, shape, moment, inset = {top: 0, right: 0, bottom: 0, left: 0},
                every = false) {
  const knownShort = every ? () => false : knownShortHere;
  const knownOverlap = every ? () => false : knownOverlapHere;
  const isHeldText = every ? () => true : isHeldTextHere;
  const {width, height} = s.shapes[shape];
  const where = `at ${shape}, ${moment}`;
  const found = [];
  const {controls, texts} = measured;
  for (const c of controls) {
    const size = `${c.width.toFixed(1)}x${c.height.toFixed(1)}`;
    if ((c.width < kThumb - 0.01 || c.height < kThumb - 0.01) && !knownShort(c.path, shape, moment))
      found.push(`${c.path} is ${size} CSS px, under ${kThumb}x${kThumb} ${where}`);
    if (c.x < inset.left - 0.5 || c.y < inset.top - 0.5 || c.x + c.width > width - inset.right + 0.5 ||
        c.y + c.height > height - inset.bottom + 0.5)
      found.push(`${c.path} (${c.x.toFixed(1)}, ${c.y.toFixed(1)}) ${size} leaves the safe area ${where}`);
  }
  for (let i = 0; i < controls.length; ++i)
    for (let j = i + 1; j < controls.length; ++j) {
      const a = controls[i], b = controls[j];
      const over = Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x) > 0.5 &&
          Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y) > 0.5;
      const known = knownShort(a.path, shape, moment) || knownShort(b.path, shape, moment) ||
          knownOverlap(a.path, b.path);
      if (over && !known && !a.path.startsWith(b.path + '/') && !b.path.startsWith(a.path + '/'))
        found.push(`${a.path} lies over ${b.path} ${where}`);
    }
  for (const t of texts) {
    const least = isCellNumber(t.path) ? kTicketNumber : kText;
    if (t.height < least - 0.01 && isHeldText(t.path, shape, moment))
      found.push(`text ${t.path} is ${t.height.toFixed(1)} CSS px high, under ${least} ${where}`);
  }
  return found;
}

// The figures of the table at one moment: the least of each kind of control.
function summary(measured) {
  const pick = (test) => measured.controls.filter((c) => test(c.path));
  const least = (list) => list.length === 0 ? null :
      list.reduce((a, b) => (Math.min(b.width, b.height) < Math.min(a.width, a.height) ? b : a));
  const texts = measured.texts.length === 0 ? null :
      measured.texts.reduce((a, b) => (b.height < a.height ? b : a));
  const cells = pick(isCell).sort((a, b) => a.x - b.x || a.y - b.y);
  return {
    cell: cells.length > 1 ? Math.abs(cells[1].y - cells[0].y) || cells[1].x - cells[0].x : null,
    cellNumber: measured.texts.filter((t) => isCellNumber(t.path))
        .reduce((a, t) => Math.min(a, t.height), Infinity),
    smallestControl: least(measured.controls),
    smallestText: texts,
  };
}

async function settle(seconds = 1.5) {
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
}

// Measures the moment, keeps its picture, and adds what breaks the rules to `found`.
async function measure(page, shape, moment, record, found, inset) {
  const measured = await s.layout(page);
  record[moment] = {...measured, summary: summary(measured),
                    shortfalls: faults(measured, shape, moment, inset, true)};
  found.push(...faults(measured, shape, moment, inset));
  await s.shoot(page, `thumb-${shape}-${moment}.png`);
}

// A whole match by finger, each panel opened and measured: the title, the ticket marked by hand
// and by a random ticket, the menu with its flags, the language list and a language, the draw
// under Manual and Auto with speed and turns, the statistics and the prize, the ticket saved and
// seen in the viewer, the history, a replay of the draw and back.
async function playMeasuring(page, lines, shape, record, found, inset) {
  await s.until(() => s.started(page), 'the first frame');
  await s.until(async () => (await s.element(page, 'Canvas/BtnPlay'))?.usable, 'the title\'s Play');
  await measure(page, shape, 'title', record, found, inset);
  await s.tap(page, 'Canvas/BtnPlay');
  await s.until(async () => (await s.scene(page)).name === 'Juego', 'the drum scene');
  await s.until(async () => (await s.element(page, 'Canvas/BtnPlay'))?.usable, 'the drum\'s Play');
  await settle();
  await measure(page, shape, 'resting', record, found, inset);

  // The language list, a language chosen (English), at rest before Play.
  await s.tap(page, 'Canvas/BtnBanderas');
  await s.until(async () => (await s.element(page, 'Canvas/Banderas/Panel/Bandera1'))?.usable,
                'the language list');
  await settle();
  await measure(page, shape, 'languages', record, found, inset);
  await s.tapStill(page, 'Canvas/Banderas/Panel/Bandera1');
  await settle();

  await s.tap(page, 'Canvas/BtnPlay');
  await s.until(async () => (await s.element(page, 'Canvas/Boleto/1'))?.usable, 'the ticket');
  await settle();
  await measure(page, shape, 'ticket', record, found, inset);

  // The sound menu: open, a switch pressed and back, OK.
  await s.tap(page, 'Canvas/BtnMenu');
  await s.until(async () => (await s.element(page, 'Canvas/Menu/BtnFx'))?.usable, 'the menu');
  await settle();
  await measure(page, shape, 'menu', record, found, inset);
  await s.tapStill(page, 'Canvas/Menu/BtnFx');
  await s.tapStill(page, 'Canvas/Menu/BtnFx');
  await s.tapStill(page, 'Canvas/Menu/BtnGuardarAudio');
  await settle();

  // A random ticket of fifteen, cleared, then fifteen by hand.
  await s.tap(page, 'Canvas/Boleto/BtnAlePadre/BtnAle15');
  await settle(0.5);
  await s.tap(page, 'Canvas/Boleto/BtnAlePadre/BtnReset');
  for (let n = 1; n <= 15; ++n) await s.tap(page, `Canvas/Boleto/${n}`);
  await measure(page, shape, 'marked', record, found, inset);
  await s.tap(page, 'Canvas/Boleto/BtnJugar');

  // Two balls by Manual, speed and turns pressed, then Auto to the end.
  await s.until(async () => (await s.element(page, 'Canvas/BtnManual'))?.usable, 'Manual');
  for (let racked = 0; racked < 2;) {
    await s.tap(page, 'Canvas/BtnManual');
    await s.until(async () => (await s.scene(page)).racked > racked, 'a ball', 30).catch(() => {});
    racked = (await s.scene(page)).racked;
  }
  await s.tap(page, 'Canvas/BtnSpeed');
  await s.tap(page, 'Canvas/BtnVueltas');
  await measure(page, shape, 'drawing', record, found, inset);
  // Auto for some balls, then off again, and Manual to the fifteenth.
  await s.tap(page, 'Canvas/BtnAuto');
  await s.until(async () => (await s.scene(page)).racked >= 6, 'six balls under Auto');
  await stopAuto(page);
  for (let racked = (await s.scene(page)).racked, taps = 0; racked < 15; ++taps) {
    s.assert.ok(taps < 60, `the fifteenth ball never came (${racked} racked)`);
    await s.tap(page, 'Canvas/BtnManual');
    await s.until(async () => (await s.scene(page)).racked > racked, 'a ball', 30).catch(() => {});
    racked = (await s.scene(page)).racked;
  }
  await s.until(async () => (await s.element(page, 'Canvas/Boleto/BtnGuardar'))?.usable,
                'the statistics and the save control');
  await settle(5);  // the prize counted in
  await measure(page, shape, 'end', record, found, inset);
  await s.tap(page, 'Canvas/Boleto/BtnGuardar');
  await s.until(async () => (await s.store(page)).values.GuardarBoleto === 1, 'the saved ticket');
  // The saved ticket is seen from the next match on: a new game after a prize, else a restart,
  // which may wait for an advert over the whole screen, closed with its own control.
  const ad = 'Canvas/AnuncioPantalla/BtnCerrar';
  const usable = async (at) => (await s.element(page, at))?.usable;
  for (let tries = 0; !(await usable('Canvas/BtnVerBoleto')); ++tries) {
    s.assert.ok(tries < 40, 'the next match never came');
    if (await usable(ad)) {
      await settle();
      if (!record.advert) await measure(page, shape, 'advert', record, found, inset);
      await s.tap(page, ad);
    } else if (await usable('Canvas/BtnNuevoJuego')) {
      await s.tap(page, 'Canvas/BtnNuevoJuego');
    } else if (await usable('Canvas/BtnReinicio')) {
      await s.tap(page, 'Canvas/BtnReinicio');
    }
    await settle(2);
  }

  await s.tap(page, 'Canvas/BtnVerBoleto');
  await s.until(async () => (await s.element(page, 'Canvas/BoletoVer/BtnCerrar'))?.usable,
                'the saved-ticket viewer');
  await settle();
  await measure(page, shape, 'viewer', record, found, inset);
  await s.tapStill(page, 'Canvas/BoletoVer/BtnCerrar');
  await settle();

  await s.tap(page, 'Canvas/BtnHistorial');
  const watch = 'Canvas/HistorialVer/Lista/Fila0/BtnVer';
  await s.until(async () => (await s.element(page, watch))?.usable, 'the history');
  await settle();
  await measure(page, shape, 'history', record, found, inset);
  await s.tapStill(page, watch);
  await s.until(async () => (await s.element(page, 'Canvas/Repeticion/BtnSalir'))?.usable,
                'the replay');
  await settle();
  await measure(page, shape, 'replay', record, found, inset);
  await s.tap(page, 'Canvas/Repeticion/BtnSalir');
  await s.until(async () => (await s.element(page, 'Canvas/HistorialVer/BtnCerrar'))?.usable ||
                    (await s.element(page, 'Canvas/BtnHistorial'))?.usable, 'back in the game');
  await settle();
  await measure(page, shape, 'back', record, found, inset);
  s.assert.ok(!lines.some((line) => /pageerror/.test(line)), lines.join('\n'));
}

// Presses Auto-off and waits for Manual to come back (or the draw to have ended under Auto).
async function stopAuto(page) {
  await s.tap(page, 'Canvas/BtnAutoOff');
  await s.until(async () => (await s.element(page, 'Canvas/BtnManual'))?.usable ||
                    (await s.scene(page)).racked >= 15, 'Manual back after Auto-off');
}

function keep(shape, record) {
  const dir = path.join(s.buildDir, 'layout');
  fs.mkdirSync(dir, {recursive: true});
  fs.writeFileSync(path.join(dir, `${shape}.json`), JSON.stringify(record, null, 1));
}

// Where a phone has a notch and rounded corners: the game's controls stay inside the safe area
// the browser reports (Chromium's emulation of it; a Chromium without it fails the test).
test('the controls keep inside the safe area of a phone with a notch', async () => {
  const shape = 'phone390', inset = {top: 47, right: 0, bottom: 34, left: 0};
  const {browser} = await s.launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({...s.shapes[shape], isMobile: true, hasTouch: true});
    const cdp = await page.target().createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: inset});
    await page.goto(await s.address(), {waitUntil: 'load', timeout: 60000});
    await s.until(() => s.started(page), 'the first frame');
    const record = {}, found = [];
    await s.until(async () => (await s.element(page, 'Canvas/BtnPlay'))?.usable, 'the title');
    await s.tap(page, 'Canvas/BtnPlay');
    await s.until(async () => (await s.scene(page)).name === 'Juego', 'the drum scene');
    await s.until(async () => (await s.element(page, 'Canvas/BtnPlay'))?.usable, 'the drum\'s Play');
    await settle();
    await measure(page, shape, 'notch-resting', record, found, inset);
    await s.tap(page, 'Canvas/BtnPlay');
    await s.until(async () => (await s.element(page, 'Canvas/BtnManual'))?.usable, 'the match');
    await settle();
    await measure(page, shape, 'notch-ticket', record, found, inset);
    keep(`${shape}-notch`, record);
    s.assert.deepStrictEqual(found.filter((f) => /safe area/.test(f)), []);
  } finally {
    await browser.close();
  }
});

describe('a thumb\'s sizes on a phone', () => {
  for (const shape of phones)
    test(`a whole match by finger at ${shape}: the controls a thumb's size, apart, in view`, async () => {
      const {browser} = await s.launch();
      try {
        const {page, lines} = await s.open(browser, shape);
        const record = {}, found = [];
        try {
          await playMeasuring(page, lines, shape, record, found);
        } catch (error) {
          await s.shoot(page, `thumb-${shape}-failed.png`).catch(() => {});
          throw error;
        } finally {
          keep(shape, record);
        }
        s.assert.deepStrictEqual(found, []);
      } finally {
        await browser.close();
      }
    });
});
