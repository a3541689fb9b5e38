// The page around the game: full screen through the browser's API, the server under hostile
// requests, and the page's own words in the player's language.
'use strict';
const {after, describe, test} = require('node:test');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const s = require('./support.js');

after(s.stopServing);

// --- the start

describe('the start', () => {
  test('the title is shown before the sound device opens, and the device opens right after',
       async () => {
         const {browser} = await s.launch();
         try {
           // Whether the game's first frame was shown when the page's sound was made.
           const watchSound = () => {
             const Made = window.AudioContext;
             window.AudioContext = function (...args) {
               const made = new Made(...args);
               window.bomboSoundMade = {made, afterFirstFrame: !!window.Module?.bomboFirstFrameAt};
               return made;
             };
             window.AudioContext.prototype = Made.prototype;
           };
           const {page, lines} = await s.open(browser, 'portrait', {prepare: watchSound});
           await s.until(() => s.started(page), 'the first frame');
           const afterFirstFrame = await s.until(
               () => page.evaluate(() => window.bomboSoundMade?.afterFirstFrame ?? null)
                         .then((after) => after === null ? null : {after}),
               'the sound device opened', 60);
           s.assert.deepStrictEqual(afterFirstFrame, {after: true});
           // It is the game's own device.
           s.assert.strictEqual(
               await page.evaluate(() => Module.SDL2.audioContext === window.bomboSoundMade.made),
               true);
           s.assert.ok(!lines.some((line) => /no sound device/.test(line)), lines.join('\n'));
         } finally {
           await browser.close();
         }
       });
});

// --- full screen

// Where the element at `path` is once it takes a press and stands still (a sliding panel).
async function still(page, path) {
  let last = null;
  return s.until(async () => {
    const now = await s.element(page, path);
    const resting = now && now.usable && last && now.x === last.x && now.y === last.y;
    last = now;
    return resting ? now : null;
  }, `${path} standing still`);
}

// From the title to the drum's sound menu, open: Play twice, then Menu. The closed menu lies
// over its own button as the game's hit test sees it, so the finger goes where the button is
// drawn; the menu is open once its switches stand still on the screen.
async function openMenu(page) {
  await s.tap(page, 'Canvas/BtnPlay');
  await s.until(async () => (await s.scene(page)).name === 'Juego', 'the drum scene');
  await s.tap(page, 'Canvas/BtnPlay');
  await s.until(async () => (await s.text(page, 'Canvas/BtnMenu/Text')) !== null, 'Menu shown');
  const menu = await s.element(page, 'Canvas/BtnMenu');
  await page.touchscreen.tap(menu.x, menu.y);
  await still(page, 'Canvas/Menu/BtnVolumen');
}

const filled = (page) => page.evaluate(() => document.fullscreenElement !== null);

describe('full screen', () => {
  test('the menu\'s switch and F11 fill the screen through the Fullscreen API and give it back',
       async () => {
         const {browser} = await s.launch();
         try {
           const {page} = await s.open(browser, 'landscape');
           await s.until(() => s.started(page), 'the first frame');
           await openMenu(page);
           s.assert.strictEqual(await s.text(page, 'Canvas/Menu/BtnPantallaNombre'),
                                'Pantalla completa');
           await s.tapStill(page, 'Canvas/Menu/BtnPantalla');
           await s.until(() => filled(page), 'the page filling the screen', 30);
           await s.shoot(page, 'full-screen-menu.png');
           await s.tapStill(page, 'Canvas/Menu/BtnPantalla');
           await s.until(async () => !(await filled(page)), 'the screen given back', 30);
           await page.keyboard.press('F11');
           await s.until(() => filled(page), 'F11 filling the screen', 30);
           await page.keyboard.press('F11');
           await s.until(async () => !(await filled(page)), 'F11 giving the screen back', 30);
         } finally {
           await browser.close();
         }
       });

  test('a browser without the Fullscreen API is not offered the switch', async () => {
    const {browser} = await s.launch();
    try {
      const {page} = await s.open(browser, 'landscape', {
        prepare: () => Object.defineProperty(Document.prototype, 'fullscreenEnabled',
                                             {get: () => false}),
      });
      await s.until(() => s.started(page), 'the first frame');
      await openMenu(page);
      s.assert.strictEqual(await s.text(page, 'Canvas/Menu/BtnPantallaNombre'), null);
      s.assert.strictEqual((await s.element(page, 'Canvas/Menu/BtnPantalla')).usable, false);
    } finally {
      await browser.close();
    }
  });
});

// --- the server

// Sends `raw` as it is on a fresh connection and resolves to the response's bytes (the
// connection ends or 5 s pass).
function exchange(port, raw) {
  return new Promise((resolve) => {
    const chunks = [];
    const socket = net.connect(port, '127.0.0.1', () => socket.write(raw));
    const done = () => resolve(Buffer.concat(chunks));
    socket.setTimeout(5000, () => socket.destroy());
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('close', done);
    socket.on('error', () => {});
  });
}

// A repeatable stream of numbers, so that a failing request can be found again.
function numbers(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

describe('the server', () => {
  test('answers 1,000 malformed and hostile requests with a 4xx or a file of its own, and serves on',
       async () => {
         // A folder to serve beside a secret it must never give, reached every way a request
         // might try: up the tree, encoded, through symbolic links out.
         const work = fs.mkdtempSync(path.join(os.tmpdir(), 'bombo-served-'));
         const root = path.join(work, 'build-web');
         fs.mkdirSync(path.join(root, 'assets'), {recursive: true});
         const secret = 'the secret outside the served folder';
         fs.writeFileSync(path.join(work, 'secret.txt'), secret);
         const files = {
           'index.html': '<!doctype html><title>Bombo</title>',
           'index.0123456789abcdef.js': 'console.log("bombo");',
           'manifest.webmanifest': '{"name": "Bombo"}',
           'sw.js': 'self.addEventListener("fetch", () => {});',
           'assets/bombo.conf': 'speed = 2',
         };
         for (const [name, body] of Object.entries(files))
           fs.writeFileSync(path.join(root, name), body);
         fs.writeFileSync(path.join(root, 'index.0123456789abcdef.js.gz'),
                          require('node:zlib').gzipSync(files['index.0123456789abcdef.js']));
         fs.symlinkSync(path.join(work, 'secret.txt'), path.join(root, 'secret-link.txt'));
         fs.symlinkSync(work, path.join(root, 'up'));
         fs.symlinkSync('/etc', path.join(root, 'etc'));
         const {server, port} = await s.serving(root);
         try {
           const targets = [
             '/', '//', '///index.html', '/index.html', '/index.html?x=1#y', '/%E0%A4%A',
             '/%', '/%zz', '/%00', '/index.html%00.png', '/..', '/../secret.txt',
             '/%2e%2e/secret.txt', '/%2E%2E%2Fsecret.txt', '/..%2fsecret.txt', '/..%5csecret.txt',
             '/assets/../../secret.txt', '/assets/%2e%2e/%2e%2e/secret.txt', '/.%2e/secret.txt',
             '/secret-link.txt', '/up/secret.txt', '/up/build-web/index.html', '/etc/passwd',
             '/etc', '/assets', '/assets/', '/./index.html', '/index.html/', '\\..\\secret.txt',
             '/..\\secret.txt', '*', 'http://127.0.0.1/../secret.txt', 'index.html',
             '/' + 'a'.repeat(5000), '/' + '../'.repeat(200) + 'secret.txt', '/%c0%ae%c0%ae/secret.txt',
             '/%ef%bc%8e%ef%bc%8e/secret.txt', '/\u00e9', '/missing.wasm', '/index.0123456789abcdef.js',
             '/manifest.webmanifest', '/sw.js', '/assets/bombo.conf',
           ];
           const methods = ['GET', 'HEAD', 'POST', 'PUT', 'DELETE', 'OPTIONS', 'TRACE', 'PATCH',
                            'CONNECT', 'BREW', 'get'];
           const headers = ['', 'Accept-Encoding: gzip\r\n', 'Accept-Encoding: br;q=0, gzip;q=0\r\n',
                            'Accept-Encoding: ' + ',;'.repeat(500) + '\r\n',
                            'If-None-Match: "\u0000"\r\n', 'Range: bytes=99999-\r\n',
                            'Host: \r\n', 'Content-Length: -1\r\n', 'Transfer-Encoding: chunked\r\n',
                            'X-Long: ' + 'x'.repeat(20000) + '\r\n'];
           const junk = ['GARBAGE\r\n\r\n', '\r\n\r\nNOT A REQUEST\r\n\r\n', 'GET\r\n\r\n', 'GET / HTTP/9.9\r\n\r\n',
                         'GET /index.html HTTP/1.1\r\nHost\r\n\r\n', '\u0000\u0001\u0002\r\n\r\n',
                         'GET / HTTP/1.1\r\n' + 'X: y\r\n'.repeat(3000) + '\r\n'];
           const next = numbers(28);
           const pick = (list) => list[Math.floor(next() * list.length)];
           const requests = [];
           for (const target of targets)
             for (const method of ['GET', 'HEAD']) requests.push({method, target, header: ''});
           while (requests.length < 1000) {
             if (next() < 0.08) requests.push({raw: pick(junk)});
             else requests.push({method: pick(methods), target: pick(targets), header: pick(headers)});
           }
           const deadline = Date.now() + 240000;
           for (let i = 0; i < requests.length; i += 20) {
             s.assert.ok(Date.now() < deadline, 'the requests took too long');
             await Promise.all(requests.slice(i, i + 20).map(async (request) => {
               const raw = request.raw ||
                   `${request.method} ${request.target} HTTP/1.1\r\nHost: 127.0.0.1\r\n` +
                   `${request.header}Connection: close\r\n\r\n`;
               const answer = (await exchange(port, raw)).toString('latin1');
               const what = JSON.stringify(request).slice(0, 200);
               const status = /^HTTP\/1\.1 (\d{3}) /.exec(answer);
               s.assert.ok(status, `a status for ${what}: ${answer.slice(0, 80)}`);
               const code = Number(status[1]);
               s.assert.ok(code === 200 || code === 304 || (code >= 400 && code < 500),
                           `${code} for ${what}`);
               s.assert.ok(!answer.includes(secret) && !answer.includes('root:x:'),
                           `nothing from outside for ${what}`);
               if (code === 200 && request.method === 'GET') {
                 const body = answer.slice(answer.indexOf('\r\n\r\n') + 4);
                 const served = Object.values(files).some((file) => body === file) ||
                                /content-encoding: gzip/i.test(answer);
                 s.assert.ok(served, `a file of the folder for ${what}: ${body.slice(0, 80)}`);
               }
               // Another method is refused as such, unless the request was malformed anyway.
               if (request.method && !['GET', 'HEAD'].includes(request.method))
                 s.assert.ok([400, 405, 431].includes(code), `405 for ${what}: ${code}`);
             }));
           }
           // Still serving, with the right types, caching and encodings.
           const head = async (target, extra = '') => (await exchange(port,
               `GET ${target} HTTP/1.1\r\nHost: x\r\n${extra}Connection: close\r\n\r\n`))
               .toString('latin1');
           const page = await head('/');
           s.assert.match(page, /^HTTP\/1\.1 200 /);
           s.assert.match(page, /content-type: text\/html; charset=utf-8/i);
           s.assert.match(page, /cache-control: no-cache/i);
           s.assert.match(await head('/manifest.webmanifest'),
                          /content-type: application\/manifest\+json[\s\S]*cache-control: no-cache/i);
           s.assert.match(await head('/sw.js'), /cache-control: no-cache/i);
           const keyed = await head('/index.0123456789abcdef.js', 'Accept-Encoding: gzip, br\r\n');
           s.assert.match(keyed, /cache-control: public, max-age=31536000, immutable/i);
           s.assert.match(keyed, /content-encoding: gzip/i);
           s.assert.match(keyed, /vary: accept-encoding/i);
           s.assert.doesNotMatch(await head('/index.0123456789abcdef.js'), /content-encoding/i);
           s.assert.match(await head('/up/secret.txt'), /^HTTP\/1\.1 404 /);
           s.assert.match(await head('/%E0%A4%A'), /^HTTP\/1\.1 400 /);
           s.assert.match(await exchange(port, 'DELETE / HTTP/1.1\r\nHost: x\r\n\r\n')
                              .then(String), /^HTTP\/1\.1 405 [\s\S]*allow: GET, HEAD/i);
         } finally {
           await s.stopServer(server);
           fs.rmSync(work, {recursive: true, force: true});
         }
       });
});

// --- the page's own words

const codes = ['es', 'en', 'fr', 'pt'];
const loadingWords = ['Cargando Bombo…', 'Loading Bombo…', 'Chargement de Bombo…',
                      'Carregando o Bombo…'];
const noWebgl2Words = ['Bombo necesita WebGL2, que este navegador no ofrece.',
                       'Bombo needs WebGL2, which this browser does not offer.',
                       'Bombo a besoin de WebGL2, que ce navigateur ne propose pas.',
                       'O Bombo precisa de WebGL2, que este navegador não oferece.'];

// Makes the page see `language` as the browser's.
const speaking = (language) => `Object.defineProperty(navigator, 'languages', ` +
    `{get: () => ['${language}', 'de']}); Object.defineProperty(navigator, 'language', ` +
    `{get: () => '${language}'});`;

describe('the page\'s own words', () => {
  test('the loading line and the no-WebGL2 line in the browser\'s language, each of four',
       async () => {
         for (const [at, code] of codes.entries()) {
           // A fresh profile each: nothing kept of a language the game told the page.
           const {browser} = await s.launch();
           try {
             const region = `${code}-${code === 'en' ? 'GB' : 'BR'}`;
             const loading = await browser.newPage();
             await loading.evaluateOnNewDocument(speaking(region));
             await loading.goto(await s.address(), {waitUntil: 'domcontentloaded'});
             s.assert.strictEqual(await loading.evaluate(
                 () => document.getElementById('status').textContent), loadingWords[at], code);
             s.assert.strictEqual(await loading.evaluate(() => document.documentElement.lang),
                                  code);
             await loading.close();
             const bare = await browser.newPage();
             await bare.evaluateOnNewDocument(
                 speaking(region) + 'delete window.WebGL2RenderingContext;');
             await bare.goto(await s.address(), {waitUntil: 'load'});
             s.assert.strictEqual(await s.until(() => bare.evaluate(
                 () => document.getElementById('message')?.textContent), 'the message'),
                                  noWebgl2Words[at], code);
           } finally {
             await browser.close();
           }
         }
       });

  test('once the player chose a language, the next visit\'s loading line is in it', async () => {
    const {browser} = await s.launch();
    try {
      const {page} = await s.open(browser, 'landscape', {prepare: speaking('en-US')});
      await s.until(() => s.started(page), 'the first frame');
      await s.tap(page, 'Canvas/BtnPlay');
      await s.until(async () => (await s.scene(page)).name === 'Juego', 'the drum scene');
      await s.chooseLanguage(page, 2);
      await s.until(() => page.evaluate(() => document.documentElement.lang === 'fr'),
                    'the page told the player\'s French');
      const next = await browser.newPage();
      await next.evaluateOnNewDocument(speaking('en-US'));
      await next.goto(await s.address(), {waitUntil: 'domcontentloaded'});
      s.assert.strictEqual(await next.evaluate(
          () => document.getElementById('status').textContent), loadingWords[2]);
    } finally {
      await browser.close();
    }
  });
});
