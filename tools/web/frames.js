// Frames during a draw at a phone's shape, beside a bare page doing the least a page can (a WebGL2
// canvas of the same size cleared every frame), in the same run: the mean interval between frames
// and the share of intervals over 20 ms. Headless Chromium caps frames at 60 a second, so a median
// would always read 16.7 ms and hide the frames dropped.
// With --densities 3,2,1.5 the game is measured at each most device pixels a CSS px of its 3D
// view in turn (0: no bound, the game's own setting), round after round, in the same page.
// With --layers, the game is measured once more with each blended layer of its picture left out
// in turn (what a layer costs is what leaving it out saves), at the first of the densities.
//   node tools/web/frames.js [--seconds N] [--rounds N] [--shape WxH@R] [--densities D,D]
//                            [--layers]
// The page is the one in build-web (BOMBO_WEB_BUILD); the browser is tests/web's.
'use strict';
const s = require('../../tests/web/support.js');

function option(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? process.argv[at + 1] : fallback;
}
const seconds = Number(option('seconds', 8));
const rounds = Number(option('rounds', 2));
const layers = process.argv.includes('--layers');
const densities = option('densities', '').split(',').filter(Boolean).map(Number);
// Renderer::SkipLayers's layers.
const layerBits = {'see-through meshes': 1, shadows: 2, labels: 4, glows: 8,
                   interface: 256};
const [size, ratio] = option('shape', '390x844@3').split('@');
const [width, height] = size.split('x').map(Number);
const viewport = {width, height, deviceScaleFactor: Number(ratio), isMobile: true, hasTouch: true};

// The intervals between the page's frames over `seconds`, in ms.
function intervals(page) {
  return page.evaluate((seconds) => new Promise((resolve) => {
    const times = [];
    const end = performance.now() + seconds * 1000;
    const tick = (now) => {
      times.push(now);
      if (now < end) requestAnimationFrame(tick);
      else resolve(times.slice(1).map((t, i) => t - times[i]));
    };
    requestAnimationFrame(tick);
  }), seconds);
}

function summary(gaps) {
  const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
  const late = gaps.filter((gap) => gap > 20).length / gaps.length;
  return {mean: Number(mean.toFixed(2)), fps: Number((1000 / mean).toFixed(1)),
          late: Number((100 * late).toFixed(1))};
}

const bare = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{position:fixed;inset:0;width:100vw;
height:100vh}</style><canvas></canvas><script>
const canvas = document.querySelector('canvas');
canvas.width = innerWidth * devicePixelRatio;
canvas.height = innerHeight * devicePixelRatio;
const gl = canvas.getContext('webgl2');
let shade = 0;
(function fill() {
  shade = (shade + 0.01) % 1;
  gl.clearColor(shade, 0.2, 0.3, 1);
  gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  requestAnimationFrame(fill);
})();
</script>`;

async function main() {
  const {browser} = await s.launch();
  try {
    const game = await browser.newPage();
    await game.setViewport(viewport);
    await game.goto(await s.address(), {waitUntil: 'load', timeout: 60000});
    await s.until(() => s.started(game), 'the first frame');
    const canvas = await game.evaluate(() => {
      const c = document.getElementById('canvas');
      return `${c.width}x${c.height}`;
    });
    // A free ticket drawn automatically: the draw runs for as long as the measure.
    await s.tap(game, 'Canvas/BtnPlay');
    await s.until(async () => (await s.scene(game)).name === 'Juego', 'the drum scene');
    await s.tap(game, 'Canvas/BtnPlay');
    await s.tap(game, 'Canvas/Boleto/BtnAlePadre/BtnModo');
    for (let n = 1; n <= 15; ++n) await s.tap(game, `Canvas/Boleto/${n}`);
    await s.tap(game, 'Canvas/Boleto/BtnJugar');
    // Turns before each ball: the draw lasts the whole measure.
    for (let turn = 0; turn < 3; ++turn) {
      await s.tap(game, 'Canvas/BtnVueltas', 30);
      await new Promise((resolve) => setTimeout(resolve, 400));
    }
    await s.tap(game, 'Canvas/BtnAuto');
    await s.until(async () => (await s.scene(game)).racked >= 1, 'the first ball racked');
    const plain = await browser.newPage();
    await plain.setViewport(viewport);
    await plain.setContent(bare);
    console.log(`shape ${width}x${height}@${ratio}, canvas ${canvas} device px, ${seconds} s each`);
    const density = (value) => game.evaluate(
        (value) => Module.ccall('bombo_view_density', null, ['number'], [value]), value);
    for (let round = 1; round <= rounds; ++round) {
      await game.bringToFront();
      for (const value of densities) {
        await density(value);
        const at = summary(await intervals(game));
        console.log(`round ${round}: the view at most ${value} px a CSS px: game mean ${at.mean} ` +
                    `ms (${at.fps} fps), ${at.late}% over 20 ms`);
      }
      if (densities.length) await density(0);  // the game's own setting: no bound
      const drawn = summary(await intervals(game));
      await plain.bringToFront();
      const filled = summary(await intervals(plain));
      console.log(`round ${round}: game mean ${drawn.mean} ms (${drawn.fps} fps), ` +
                  `${drawn.late}% over 20 ms; bare page mean ${filled.mean} ms ` +
                  `(${filled.fps} fps), ${filled.late}% over 20 ms`);
    }
    console.log(`balls racked by the end of the rounds: ${(await s.scene(game)).racked}`);
    if (layers) {
      await game.bringToFront();
      // At the first density asked for, when one is.
      if (densities.length) await density(densities[0]);
      const skip = (bits) =>
        game.evaluate((bits) => Module.ccall('bombo_skip_layers', null, ['number'], [bits]), bits);
      for (const [name, bits] of Object.entries(layerBits)) {
        await skip(bits);
        const without = summary(await intervals(game));
        await skip(0);
        const all = summary(await intervals(game));
        console.log(`without ${name}: mean ${without.mean} ms, ${without.late}% over 20 ms; ` +
                    `with every layer: mean ${all.mean} ms, ${all.late}% over 20 ms`);
      }
      console.log(`balls racked by the end: ${(await s.scene(game)).racked}`);
    }
  } finally {
    await browser.close();
    s.stopServing();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
