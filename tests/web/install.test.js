// The browser build as an app on a phone's home screen: Chromium's own installability check,
// a visit without a network after one with it, a new build put over one the browser kept, the
// server under hostile requests, and the page's own words in the player's language.
'use strict';
const {after, describe, test} = require('node:test');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const s = require('./support.js');
const {serve} = require('../../tools/web/serve.js');

after(s.stopServing);

// A server of the test's own for `dir` on `port` (0: any), so that it can be stopped (no
// network) and started again on the same origin.
async function serving(dir, port = 0) {
  const server = await serve(dir, {port});
  return {server, at: `http://127.0.0.1:${server.address().port}/index.html`,
          port: server.address().port};
}
const stop = (server) => new Promise((resolve) => {
  server.closeAllConnections();
  server.close(resolve);
});

// Once the page's service worker controls it with the build's files kept: the cache's name.
async function keptOffline(page) {
  return s.until(() => page.evaluate(async () => {
    if (!navigator.serviceWorker.controller) return null;
    const names = (await caches.keys()).filter((name) => name.startsWith('bombo-'));
    return names.length === 1 ? names[0] : null;
  }), 'the service worker in control with one build kept', 120);
}

async function keptFiles(page) {
  return page.evaluate(async () => {
    const cache = await caches.open((await caches.keys()).find((n) => n.startsWith('bombo-')));
    return (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1)).sort();
  });
}

describe('an app on the home screen', () => {
  test('Chromium finds nothing missing to install it, and its icons are the sizes they say',
       async () => {
         const {browser} = await s.launch();
         try {
           const {page} = await s.open(browser, 'portrait');
           await s.until(() => s.started(page), 'the first frame');
           await keptOffline(page);
           const session = await page.createCDPSession();
           const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
           s.assert.deepStrictEqual(installabilityErrors, []);
           const {url, errors} = await session.send('Page.getAppManifest');
           s.assert.match(url, /\/manifest\.webmanifest$/);
           s.assert.deepStrictEqual(errors, []);
           const manifest = JSON.parse(fs.readFileSync(path.join(s.buildDir,
                                                                 'manifest.webmanifest')));
           s.assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
           s.assert.strictEqual(manifest.orientation, 'any');
           const wanted = ['192x192 any', '512x512 any', '192x192 maskable', '512x512 maskable'];
           s.assert.deepStrictEqual(manifest.icons.map((i) => `${i.sizes} ${i.purpose}`), wanted);
           for (const icon of manifest.icons) {
             const png = fs.readFileSync(path.join(s.buildDir, icon.src));
             s.assert.strictEqual(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes);
           }
           // The favicon and the Apple touch icon are there too: no 404 on any load.
           for (const name of ['favicon.ico', await page.evaluate(
                                   () => document.querySelector('link[rel=apple-touch-icon]')
                                             .getAttribute('href'))]) {
             const status = await page.evaluate(async (n) => (await fetch(n)).status, name);
             s.assert.strictEqual(status, 200, name);
           }
           // The icons as a launcher shows them: plain, and the maskable ones in a circle.
           const sheet = await browser.newPage();
           await sheet.goto(new URL('manifest.webmanifest', page.url()).href);  // the icons' origin
           await sheet.setContent(`<body style="background:#ddd;display:flex;gap:24px;padding:24px">
             ${manifest.icons.map((i) => `<img src="${new URL(i.src, page.url()).href}"
               style="width:160px;height:160px;${i.purpose === 'maskable' ? 'border-radius:50%' : ''}">`).join('')}
             </body>`);
           await sheet.setViewport({width: 800, height: 210});
           await s.until(() => sheet.evaluate(
               () => [...document.images].every((image) => image.complete && image.naturalWidth)),
                         'the icons drawn');
           await s.shoot(sheet, 'icons.png');
         } finally {
           await browser.close();
         }
       });

  test('after one visit it opens without a network, plays a match by touch and keeps the store',
       async () => {
         const {browser, profile} = await s.launch();
         let {server, at} = await serving(s.buildDir);
         try {
           const first = await s.open(browser, 'portrait', {at});
           await s.until(() => s.started(first.page), 'the first frame');
           await keptOffline(first.page);
           // No network at all: the browser offline, and nothing listening where the page was.
           await stop(server);
           server = null;
           await first.page.setOfflineMode(true);
           first.lines.length = 0;
           await first.page.reload({waitUntil: 'load'});
           const offline = first;
           await s.until(() => s.started(offline.page), 'the first frame offline');
           await s.until(async () => (await s.element(offline.page, 'Canvas/BtnPlay'))?.usable,
                         'the title\'s Play offline');
           await s.shoot(offline.page, 'offline-title.png');
           const end = await s.playMatch(offline, 'offline');
           s.assert.ok(end.persistent, 'the store is kept offline');
           await s.until(() => s.synced(offline.page), 'the store copied into the browser');
           await offline.page.reload({waitUntil: 'load'});
           await s.until(() => s.started(offline.page), 'the first frame of a second offline visit');
           const again = await s.store(offline.page);
           s.assert.deepStrictEqual(again.draws, end.draws);
           s.assert.strictEqual(again.values.Puntos, end.values.Puntos);
         } finally {
           await browser.close();
           if (server) await stop(server);
           fs.rmSync(profile, {recursive: true, force: true});
         }
       });

  test('a new build over one the browser kept runs whole, with nothing of the old one',
       async () => {
         // The new build: the same page made again with a script and a wasm of their own.
         const work = fs.mkdtempSync(path.join(os.tmpdir(), 'bombo-builds-'));
         const linked = path.join(work, 'linked');
         const built = path.join(work, 'new');
         fs.mkdirSync(linked);
         for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data'])
           fs.copyFileSync(path.join(s.buildDir, 'linked', name), path.join(linked, name));
         fs.appendFileSync(path.join(linked, 'index.js'), '\nwindow.bomboNewBuild = true;\n');
         // A custom section, which the wasm's loader skips: the same code under another key.
         const name = Buffer.from('bombo-new-build');
         fs.appendFileSync(path.join(linked, 'index.wasm'),
                           Buffer.concat([Buffer.from([0, name.length + 1, name.length]), name]));
         const cache = fs.readFileSync(path.join(s.buildDir, 'CMakeCache.txt'), 'utf8');
         const icons = path.join(/^BOMBO_HOST_ASSETS:PATH=(.*)$/m.exec(cache)[1], 'icons');
         execFileSync('node', [path.join(s.root, 'tools/web/finish-page.js'), linked, icons,
                               path.join(s.root, 'src/platform/web/page/service-worker.js'),
                               built]);
         const oldFiles = fs.readdirSync(s.buildDir).filter((n) => /\.[0-9a-f]{16}\./.test(n));
         const newFiles = fs.readdirSync(built).filter((n) => /\.[0-9a-f]{16}\./.test(n));
         const onlyOld = oldFiles.filter((n) => !newFiles.includes(n) && !/\.(gz|br)$/.test(n));
         s.assert.ok(onlyOld.some((n) => /\.js$/.test(n)) && onlyOld.some((n) => /\.wasm$/.test(n)),
                     `the old build's own script and wasm: ${onlyOld}`);

         const {browser, profile} = await s.launch();
         let {server, at, port} = await serving(s.buildDir);
         try {
           const {page} = await s.open(browser, 'landscape', {at});
           await s.until(() => s.started(page), 'the old build\'s first frame');
           const oldCache = await keptOffline(page);
           await stop(server);
           ({server} = await serving(built, port));
           const fetched = [];
           page.on('response', (response) => fetched.push(
               {file: new URL(response.url()).pathname.slice(1),
                fromWorker: response.fromServiceWorker()}));
           await page.reload({waitUntil: 'load'});
           await s.until(() => s.started(page), 'the new build\'s first frame');
           s.assert.strictEqual(await page.evaluate(() => window.bomboNewBuild), true,
                                'the new build\'s script runs');
           const old = fetched.filter(({file}) => onlyOld.includes(file));
           s.assert.deepStrictEqual(old, [], 'nothing of the old build fetched');
           // The new build's worker takes over with the new set alone.
           const newCache = await s.until(async () => {
             const kept = await keptOffline(page);
             return kept !== oldCache ? kept : null;
           }, 'the new build kept in place of the old', 120);
           const files = await keptFiles(page);
           s.assert.ok(files.every((n) => !onlyOld.includes(n)), `kept: ${files}`);
           const listed = JSON.parse(/const files = (\[.*\]);/.exec(
               fs.readFileSync(path.join(built, 'sw.js'), 'utf8'))[1]);
           s.assert.deepStrictEqual(files, [...listed].sort());
           s.assert.notStrictEqual(newCache, oldCache);
           // Without a network, the kept build is the new one.
           await stop(server);
           server = null;
           await page.setOfflineMode(true);
           await page.reload({waitUntil: 'load'});
           await s.until(() => s.started(page), 'the new build\'s first frame offline');
           s.assert.strictEqual(await page.evaluate(() => window.bomboNewBuild), true);
         } finally {
           await browser.close();
           if (server) await stop(server);
           fs.rmSync(profile, {recursive: true, force: true});
           fs.rmSync(work, {recursive: true, force: true});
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

async function tapStill(page, path) {
  const at = await still(page, path);
  await page.touchscreen.tap(at.x, at.y);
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
           await tapStill(page, 'Canvas/Menu/BtnPantalla');
           await s.until(() => filled(page), 'the page filling the screen', 30);
           await s.shoot(page, 'full-screen-menu.png');
           await tapStill(page, 'Canvas/Menu/BtnPantalla');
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
         const {server, port} = await serving(root);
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
           await stop(server);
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
