// The browser build as an app on a phone's home screen: Chromium's own installability check,
// a visit without a network after one with it, and a new build put over one the browser kept.
'use strict';
const {after, describe, test} = require('node:test');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const s = require('./support.js');

after(s.stopServing);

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
         let {server, at} = await s.serving(s.buildDir);
         try {
           const first = await s.open(browser, 'portrait', {at});
           await s.until(() => s.started(first.page), 'the first frame');
           await keptOffline(first.page);
           // No network at all: the browser offline, and nothing listening where the page was.
           await s.stopServer(server);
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
           if (server) await s.stopServer(server);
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
         let {server, at, port} = await s.serving(s.buildDir);
         try {
           const {page} = await s.open(browser, 'landscape', {at});
           await s.until(() => s.started(page), 'the old build\'s first frame');
           const oldCache = await keptOffline(page);
           await s.stopServer(server);
           ({server} = await s.serving(built, port));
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
           await s.stopServer(server);
           server = null;
           await page.setOfflineMode(true);
           await page.reload({waitUntil: 'load'});
           await s.until(() => s.started(page), 'the new build\'s first frame offline');
           s.assert.strictEqual(await page.evaluate(() => window.bomboNewBuild), true);
         } finally {
           await browser.close();
           if (server) await s.stopServer(server);
           fs.rmSync(profile, {recursive: true, force: true});
           fs.rmSync(work, {recursive: true, force: true});
         }
       });
});
