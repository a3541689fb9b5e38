// How the browser version loads on a phone's network, beside a bare WebGL2 page in the same run:
// what goes over the wire (each file, as the server sends it to Chromium), and the time from
// navigation to the first drawn frame, median of 5 cold loads (each in a fresh profile), on the
// loopback and under Chromium's "Fast 4G" and "Slow 4G" presets. Run after tools/web/build.sh:
//   node bench/web/load-bench.js [local|fast|slow ...]   (default: all three)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const s = require('../../tests/web/support.js');
const {PredefinedNetworkConditions} =
    require(require.resolve('puppeteer-core', {paths: [path.join(__dirname, '../../tests/web')]}));
const {serve} = require('../../tools/web/serve.js');

const networks = {local: null, fast: 'Fast 4G', slow: 'Slow 4G'};
const runs = 5;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// A page that does no more than a game must before its first frame can show: a WebGL2 context
// on a full-page canvas, cleared and drawn once.
const barePage = `<!doctype html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"></head>
<body style="margin:0;background:#000"><canvas id="c" style="width:100vw;height:100vh;display:block"></canvas>
<script>
  const canvas = document.getElementById('c');
  canvas.width = innerWidth; canvas.height = innerHeight;
  const gl = canvas.getContext('webgl2');
  requestAnimationFrame(() => {
    gl.clearColor(0.1, 0.2, 0.3, 1); gl.clear(gl.COLOR_BUFFER_BIT); gl.finish();
    requestAnimationFrame(() => { window.bareFirstFrameAt = performance.now(); });
  });
</script></body></html>`;

// One cold load of `address` in a fresh profile: the first frame's time and the bytes of each
// file as they came over the wire.
async function coldLoad(address, network, firstFrame) {
  const {browser, profile} = await s.launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                            hasTouch: true});
    if (network) await page.emulateNetworkConditions(PredefinedNetworkConditions[network]);
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    const urls = new Map();
    const bytes = new Map();
    session.on('Network.responseReceived', ({requestId, response}) => {
      urls.set(requestId, {url: new URL(response.url).pathname,
                           encoding: response.headers['content-encoding'] ||
                                     response.headers['Content-Encoding'] || 'none'});
    });
    session.on('Network.loadingFinished', ({requestId, encodedDataLength}) => {
      const file = urls.get(requestId);
      if (file) bytes.set(file.url, {bytes: encodedDataLength, encoding: file.encoding});
    });
    await page.goto(address, {waitUntil: 'load', timeout: 300000});
    const at = await s.until(() => page.evaluate(firstFrame), 'the first frame', 300);
    return {at, bytes};
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

(async () => {
  const chosen = process.argv.slice(2).length ? process.argv.slice(2) : Object.keys(networks);
  const bareDir = fs.mkdtempSync(path.join(os.tmpdir(), 'bombo-bare-'));
  fs.writeFileSync(path.join(bareDir, 'index.html'), barePage);
  const bare = await serve(bareDir, {port: 0});
  const bareAddress = `http://127.0.0.1:${bare.address().port}/index.html`;
  const game = await s.address();
  let shownBytes = false;
  try {
    for (const name of chosen) {
      const network = networks[name];
      const times = {game: [], bare: []};
      for (let run = 0; run < runs; ++run) {
        // Alternated, so that the machine's load falls on both alike.
        const loaded = await coldLoad(game, network,
                                      () => window.Module && Module.bomboFirstFrameAt);
        times.game.push(loaded.at);
        times.bare.push((await coldLoad(bareAddress, network, () => window.bareFirstFrameAt)).at);
        if (!shownBytes) {
          shownBytes = true;
          let total = 0;
          for (const [file, {bytes, encoding}] of loaded.bytes) {
            console.log(`wire: ${file} ${(bytes / 1e6).toFixed(3)} MB (${encoding})`);
            total += bytes;
          }
          console.log(`wire: total ${(total / 1e6).toFixed(3)} MB`);
        }
      }
      const g = median(times.game);
      const b = median(times.bare);
      console.log(`first frame (${network || 'localhost'}): game median ${g.toFixed(0)} ms ` +
                  `[${times.game.map((t) => t.toFixed(0)).join(', ')}], bare WebGL2 page median ` +
                  `${b.toFixed(0)} ms [${times.bare.map((t) => t.toFixed(0)).join(', ')}], ` +
                  `ratio ${(g / b).toFixed(2)}`);
    }
  } finally {
    bare.close();
    s.stopServing();
    fs.rmSync(bareDir, {recursive: true, force: true});
  }
})().catch((error) => {
  console.error(`bombo: ${error.message}`);
  process.exit(1);
});
