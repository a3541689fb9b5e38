// What the browser tests share: the page served from build-web, Debian's Chromium started
// through puppeteer-core on a fresh profile, a phone's viewport with touch, and a player's
// finger on the game's buttons.
'use strict';
const assert = require('node:assert');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const {serve} = require('../../tools/web/serve.js');

const root = path.resolve(__dirname, '../..');
const buildDir = process.env.BOMBO_WEB_BUILD || path.join(root, 'build-web');
const screenshots = path.join(buildDir, 'screenshots');

const shapes = {
  landscape: {width: 2340, height: 1080},
  portrait: {width: 1080, height: 2340},
  desktop: {width: 1280, height: 720},  // the desktop window's default, for comparisons
  // Phones as their browsers report them: CSS px at the device's pixels per CSS px.
  phone390: {width: 390, height: 844, deviceScaleFactor: 3},
  phone360: {width: 360, height: 740, deviceScaleFactor: 3},
  phone412: {width: 412, height: 915, deviceScaleFactor: 2.625},
  sideways844: {width: 844, height: 390, deviceScaleFactor: 3},
};

// How long the game may take to reach a state, in real seconds (SwiftShader draws slowly).
const patience = Number(process.env.BOMBO_WEB_PATIENCE || 240);

function chromium() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  } catch {
    throw new Error('Debian\'s chromium is not installed (bash tools/web/deps.sh installs it)');
  }
}

let served;
// The build folder on a free port of the loopback; one server for every test of the run.
async function address() {
  if (!fs.existsSync(path.join(buildDir, 'index.html')))
    throw new Error(`${buildDir}/index.html is missing: build the browser version first`);
  if (!served) served = await serve(buildDir, {port: 0});
  return `http://127.0.0.1:${served.address().port}/index.html`;
}

// A server of the test's own for `dir` on `port` (0: any), so that it can be stopped (no
// network) and started again on the same origin.
async function serving(dir, port = 0) {
  const server = await serve(dir, {port});
  return {server, at: `http://127.0.0.1:${server.address().port}/index.html`,
          port: server.address().port};
}
// Stops it: no new connection is taken, then the browser's open ones are ended (in the other
// order a connection made in between would keep the server open for good).
const stopServer = (server) => new Promise((resolve) => {
  server.close(resolve);
  server.closeAllConnections();
});

function stopServing() {
  if (served) served.close();
  served = undefined;
}

// Debian's Chromium, headless, drawing WebGL2 with SwiftShader, on its own fresh profile (or
// `profile`, to see what a later visit finds). A page behind another runs on at full speed unless
// `backgrounded`, with which a hidden page is held back as a phone's browser holds it.
async function launch({profile, backgrounded = false} = {}) {
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'bombo-chromium-'));
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--no-default-browser-check', '--autoplay-policy=no-user-gesture-required',
  ];
  if (!backgrounded) {
    args.push('--disable-background-timer-throttling', '--disable-renderer-backgrounding',
              '--disable-backgrounding-occluded-windows');
  }
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromium(),
    headless: true,
    userDataDir,
    args,
    protocolTimeout: 120000,
  });
  // A Chromium that does not end when asked (seen on a loaded machine) is ended by force, or its
  // test file would wait for it until the run's time limit.
  const close = browser.close.bind(browser);
  browser.close = () => Promise.race([
    close(),
    new Promise((resolve) => setTimeout(resolve, 30000).unref()).then(() => {
      noteStep('Chromium did not end when asked: ended by force');
      browser.process()?.kill('SIGKILL');
    }),
  ]);
  launched.add(browser);
  browser.on('disconnected', () => launched.delete(browser));
  watch();
  return {browser, profile: userDataDir};
}

// What the file's tests last did, said on the error output when they stop moving: a test
// that waits on nothing the game does (a call into a page that never returns) is ended with
// its Chromium, and says where it stood.
const launched = new Set();
const steps = [];
let lastStep = Date.now();
function noteStep(what) {
  lastStep = Date.now();
  if (steps.length && steps[steps.length - 1].endsWith(` ${what}`)) return;  // still at it
  steps.push(`${new Date().toISOString()} ${what}`);
  if (steps.length > 25) steps.shift();
}

let watching;
function watch() {
  if (watching) return;
  const stuckAfter = 5 * 60 * 1000;  // well past the longest any one call into the browser may take
  watching = setInterval(() => {
    if (Date.now() - lastStep < stuckAfter || launched.size === 0) return;
    process.stderr.write(`bombo: no step in ${stuckAfter / 1000} s; the last ones:\n` +
                         `${steps.join('\n')}\nending the open Chromium\n`);
    for (const browser of launched) browser.process()?.kill('SIGKILL');
    lastStep = Date.now();
  }, 10000);
  watching.unref();
}

// Opens the game in a new tab at a phone's shape, from the tests' server or from `at`; `prepare`
// runs in the page before its own scripts (to take something away from the browser, say).
async function open(browser, shape, {hash = '', prepare, at} = {}) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  await page.setViewport({deviceScaleFactor: 1, ...shapes[shape], isMobile: true, hasTouch: true});
  if (prepare) await page.evaluateOnNewDocument(prepare);
  await page.goto((at || await address()) + hash, {waitUntil: 'load', timeout: 60000});
  return {page, lines};
}

// Waits until `check` returns something true, polling; fails after `seconds` saying `what`.
async function until(check, what, seconds = patience) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    noteStep(`waiting for ${what}`);
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function untilLine(lines, pattern, seconds = patience) {
  return until(() => lines.find((line) => pattern.test(line)), `a console line ${pattern}`, seconds);
}

function started(page) {
  return page.evaluate(() => !!(window.Module && Module.bomboFirstFrameAt));
}

async function call(page, name, ...args) {
  lastStep = Date.now();
  return page.evaluate(
      (name, args) => Module.ccall(name, 'string', args.map((a) => typeof a), args), name, args);
}

// Where the element at `path` is: {usable, x, y} in page pixels, or null.
async function element(page, path) {
  const {width, height} = page.viewport();
  const text = await call(page, 'bombo_element', path, width, height);
  if (text === 'none') return null;
  const [usable, x, y] = text.split(' ').map(Number);
  return {usable: usable === 1, x, y};
}

// Waits until the element takes a press, then taps its middle with a finger.
async function tap(page, path, seconds = patience) {
  const at = await until(async () => {
    const found = await element(page, path);
    return found && found.usable ? found : null;
  }, `${path} to take a press`, seconds);
  noteStep(`tapping ${path}`);
  await page.touchscreen.tap(at.x, at.y);
  return at;
}

// Waits until the element takes a press and stood still over at least one of the game's steps
// (a panel that slides or grows in: two looks within one slow frame would see it still), then
// taps its middle with a finger.
async function tapStill(page, path, seconds = patience) {
  let last = null;
  const at = await until(async () => {
    const now = await element(page, path);
    const time = (await scene(page)).time;
    const still = now && now.usable && last && now.x === last.x && now.y === last.y &&
                  time > last.time;
    if (!last || !now || now.x !== last.x || now.y !== last.y) last = now && {...now, time};
    return still ? now : null;
  }, `${path} standing still`, seconds);
  noteStep(`tapping ${path}`);
  await page.touchscreen.tap(at.x, at.y);
  return at;
}

// The text of the interface element at `path` while it is shown, or null.
async function text(page, path) {
  const shown = await call(page, 'bombo_text', path);
  return shown === 'none' ? null : shown;
}

// The scene on screen: its name, the balls racked (and which), its game time and its draw.
async function scene(page) {
  const [name, racked, time, draw, balls] = (await call(page, 'bombo_scene')).split(' ');
  return {name, racked: Number(racked), time: Number(time), draw,
          balls: balls ? balls.split(',').map(Number).sort((a, b) => a - b) : []};
}

// The store as the game holds it: {persistent, values: {key: value}, draws: [lines]}.
async function store(page) {
  const values = {};
  const draws = [];
  for (const line of (await call(page, 'bombo_store_text')).split('\n')) {
    if (line.startsWith('draw ')) draws.push(line);
    else if (line.includes(' = ')) {
      const [key, value] = line.split(' = ');
      values[key] = Number(value);
    }
  }
  return {persistent: values.persistent === 1, values, draws};
}

// What the game laid out, in CSS px, from its own layout: {controls: [{path, x, y, width,
// height}], texts: [{path, height}]}.
async function layout(page) {
  const controls = [], texts = [];
  for (const line of (await call(page, 'bombo_layout')).split('\n')) {
    const words = line.split(' ');
    if (words[0] === 'control') {
      const [x, y, width, height] = words.slice(-4).map(Number);
      controls.push({path: words.slice(1, -4).join(' '), x, y, width, height});
    } else if (words[0] === 'text') {
      texts.push({path: words.slice(1, -1).join(' '), height: Number(words[words.length - 1])});
    }
  }
  return {controls, texts};
}

async function shoot(page, name) {
  fs.mkdirSync(screenshots, {recursive: true});
  const file = path.join(screenshots, name);
  noteStep(`taking ${name}`);
  await page.screenshot({path: file});
  return file;
}

// Chooses language `idioma` (0 to 3) with the match's flags, as a finger does: the flags slide
// out from the button, and the finger waits for them to stand still.
async function chooseLanguage(page, idioma) {
  await tap(page, 'Canvas/BtnBanderas');
  await tapStill(page, `Canvas/Banderas/Panel/Bandera${idioma}`);
}

// Whether every write the game made is in the browser's storage.
async function synced(page) {
  return page.evaluate(() => Module.bomboSynced());
}

// Marks cells 1 to `count` on the ticket the drum's Play opened, as a finger does: the ticket
// grows in (a finger on it while it grows lands on another cell), and a tap that was not taken
// (a notice over the ticket as it came) is tapped again. Fails once the ticket shows a count the
// taps cannot have made.
async function markTicket(page, count) {
  const marked = async () => Number(await text(page, 'Canvas/Boleto/TexApuesta/Text'));
  // The ticket takes its full size once the match's buttons come up with its backdrop; a cell
  // tapped before that is found by the finger where another cell ends up.
  await until(async () => (await text(page, 'Canvas/BtnManual/Text')) !== null,
              'the match\'s buttons and the ticket\'s backdrop');
  for (let n = 1; n <= count; ++n) {
    for (let taps = 1; ; ++taps) {
      await tapStill(page, `Canvas/Boleto/${n}`);
      const now = await until(async () => {
        const shown = await marked();
        return shown !== n - 1 ? {shown} : null;
      }, `cell ${n} marked`, 20).catch(() => ({shown: n - 1}));
      if (now.shown === n) break;
      assert.strictEqual(now.shown, n - 1, `the ticket shows ${now.shown} marked after cell ${n}`);
      assert.ok(taps < 3, `cell ${n} not marked after ${taps} taps`);
    }
  }
}

// A match by touch: title Play, drum Play, fifteen cells, the ticket's Play, Manual until the
// fifteenth ball, the ticket saved; `onBall(racked)` is awaited after each ball. Returns the
// store at the end.
async function playMatch({page, lines}, shape, {onBall} = {}) {
  await until(() => started(page), 'the first frame');
  await untilLine(lines, /^Window: /);
  await until(async () => (await element(page, 'Canvas/BtnPlay'))?.usable, 'the title\'s Play');
  await shoot(page, `${shape}-1-title.png`);
  await tap(page, 'Canvas/BtnPlay');
  await until(async () => (await scene(page)).name === 'Juego', 'the drum scene');
  await tap(page, 'Canvas/BtnPlay');
  await markTicket(page, 15);
  await tap(page, 'Canvas/Boleto/BtnJugar');

  // Every ball by a tap on Manual; while the rack changes over, a tap is not taken and the
  // player taps again.
  let racked = 0;
  let taps = 0;
  while (racked < 15) {
    assert.ok(taps < 45, `the fifteenth ball never came after ${taps} taps (${racked} racked)`);
    await tap(page, 'Canvas/BtnManual');
    ++taps;
    const before = racked;
    try {
      await until(async () => (racked = (await scene(page)).racked) > before, 'a ball', 20);
    } catch {
      continue;  // not taken: tap again
    }
    if (racked === 8) await shoot(page, `${shape}-2-mid-draw.png`);
    if (onBall) await onBall(racked);
  }
  // The ticket kept with GUARDAR once it opens, and the draw in the history.
  await tap(page, 'Canvas/Boleto/BtnGuardar');
  await until(async () => {
    const now = await store(page);
    return now.values.GuardarBoleto === 1 && now.draws.length === 1 ? now : null;
  }, 'the saved ticket and the kept draw');
  await new Promise((resolve) => setTimeout(resolve, 4000));  // the prize is counted in
  await shoot(page, `${shape}-3-end.png`);
  // The sound device opens once the title is shown: by the end it was there all along.
  assert.ok(!lines.some((line) => /no sound device/.test(line)),
            `the page opened no sound device: ${lines.join('\n')}`);
  return store(page);
}

// What a reload must keep: the balance, the saved ticket, the history.
function kept(held) {
  const ticket = Object.keys(held.values).filter((key) => /^Guardar/.test(key)).sort()
      .map((key) => `${key}=${held.values[key]}`);
  return {balance: held.values.Puntos, ticket, draws: held.draws};
}

module.exports = {
  assert, address, call, chooseLanguage, element, kept, launch, layout, markTicket, open, patience,
  playMatch, scene, serving, shapes, shoot, started, stopServer, stopServing, store, synced, tap,
  tapStill, text, until, untilLine, root, buildDir,
};
