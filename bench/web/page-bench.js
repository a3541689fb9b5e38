// The browser version's figures, in Debian's Chromium (SwiftShader): the page's weight as served
// and gzipped, the time from navigation to the first drawn frame (median of 5 cold loads, each
// in a fresh profile), and the frame time while a draw is watched (the interval between the
// page's frames, and the time the game's turn takes inside each). Run after tools/web/build.sh:
//   node bench/web/page-bench.js [frames]   (frames: only the frame times)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const s = require('../../tests/web/support.js');

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))];
}

function weight() {
  let served = 0;
  let gzipped = 0;
  for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    const body = fs.readFileSync(path.join(s.buildDir, name));
    const packed = zlib.gzipSync(body).length;
    console.log(`${name}: ${(body.length / 1e6).toFixed(2)} MB, gzipped ${(packed / 1e6).toFixed(2)} MB`);
    served += body.length;
    gzipped += packed;
  }
  console.log(`page: ${(served / 1e6).toFixed(2)} MB as served, ${(gzipped / 1e6).toFixed(2)} MB gzipped`);
}

async function firstFrames(shape) {
  const times = [];
  for (let run = 0; run < 5; ++run) {
    const {browser} = await s.launch();
    try {
      const {page} = await s.open(browser, shape);
      await s.until(() => s.started(page), 'the first frame', 120);
      times.push(await page.evaluate(() => Module.bomboFirstFrameAt));
    } finally {
      await browser.close();
    }
  }
  console.log(`first frame (${shape}): median ${median(times).toFixed(0)} ms of ` +
              `[${times.map((t) => t.toFixed(0)).join(', ')}]`);
}

async function drawFrames(shape) {
  const {browser} = await s.launch();
  try {
    const {page, lines} = await s.open(browser, shape, {hash: '#watch=1'});
    await s.until(() => s.started(page), 'the first frame', 120);
    await s.until(async () => (await s.scene(page)).racked >= 1, 'the first ball', 300);
    // The page's frames, and the game's turn inside each (its frame and the GL calls that
    // draw it; SwiftShader rasterises them in the GPU process afterwards).
    const [intervals, turns] = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const spent = [];
      let start = 0;
      Module.preMainLoop = () => { start = performance.now(); };
      Module.postMainLoop = () => { spent.push(performance.now() - start); };
      const step = (now) => {
        times.push(now);
        if (times.length < 301) requestAnimationFrame(step);
        else resolve([times.slice(1).map((t, i) => t - times[i]), spent]);
      };
      requestAnimationFrame(step);
    }));
    const racked = (await s.scene(page)).racked;
    console.log(`frame interval during the draw (${shape}, ${intervals.length} frames, ` +
                `balls ${racked} racked at the end): median ${median(intervals).toFixed(1)} ms, ` +
                `p99 ${percentile(intervals, 0.99).toFixed(1)} ms; the game's turn: median ` +
                `${median(turns).toFixed(1)} ms, p99 ${percentile(turns, 0.99).toFixed(1)} ms`);
    void lines;
  } finally {
    await browser.close();
  }
}

(async () => {
  const only = process.argv[2];
  if (only === 'frames') {
    for (const shape of ['desktop', 'landscape', 'portrait']) await drawFrames(shape);
    s.stopServing();
    return;
  }
  weight();
  for (const shape of ['landscape', 'portrait']) await firstFrames(shape);
  for (const shape of ['desktop', 'landscape', 'portrait']) await drawFrames(shape);
  s.stopServing();
})().catch((error) => {
  console.error(`bombo: ${error.message}`);
  s.stopServing();
  process.exit(1);
});
