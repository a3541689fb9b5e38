// What the tests of the browser's copy of the save share: the notice's words, a meter of what
// goes into IndexedDB with a way to hold back its answers, and a match played while the storage
// is broken.
'use strict';
const s = require('./support.js');

const notice = 'Canvas/AvisoGuardado/Text';
// What the notice says, by language, for each way the copy fails.
const said = {
  refused: [
    'No se está guardando el progreso:\nel navegador se negó a guardarlo',
    'Progress is not being saved:\nthe browser refused to store it',
    'La progression n\'est pas enregistrée :\nle navigateur a refusé de l\'enregistrer',
    'O progresso não está sendo salvo:\no navegador se recusou a guardá-lo',
  ],
  unanswered: [
    'No se está guardando el progreso:\nel navegador no responde',
    'Progress is not being saved:\nthe browser does not answer',
    'La progression n\'est pas enregistrée :\nle navigateur ne répond pas',
    'O progresso não está sendo salvo:\no navegador não responde',
  ],
  cleared: [
    'Se borró el almacenamiento del navegador:\nla partida se vuelve a guardar en él',
    'The browser\'s storage was cleared:\nthe save is written there again',
    'Le stockage du navigateur a été effacé :\nla sauvegarde y est réécrite',
    'O armazenamento do navegador foi apagado:\no salvamento é gravado nele de novo',
  ],
};

// Run in the page before its own scripts: every write into IndexedDB counted (its file and its
// bytes), and a way to hold back the browser's answer to a write, as a browser that never
// answers does, until the test lets it go (the write itself lands).
function meterAndStall() {
  window.bomboPuts = [];
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (value, key) {
    const bytes = value && value.contents ? value.contents.byteLength : 0;
    window.bomboPuts.push({file: String(key), bytes});
    return put.apply(this, arguments);
  };
  window.bomboStall = false;
  window.bomboHeld = [];
  const complete = Object.getOwnPropertyDescriptor(IDBTransaction.prototype, 'oncomplete');
  Object.defineProperty(IDBTransaction.prototype, 'oncomplete', {
    configurable: true,
    get() { return complete.get.call(this); },
    set(handler) {
      complete.set.call(this, handler && function (event) {
        if (window.bomboStall && this.mode === 'readwrite')
          window.bomboHeld.push(() => handler.call(this, event));
        else
          handler.call(this, event);
      });
    },
  });
  window.bomboAnswer = () => {
    window.bomboStall = false;
    window.bomboHeld.splice(0).forEach((answer) => answer());
  };
}

// The page's origin, for the DevTools protocol's storage calls.
async function origin() {
  return new URL(await s.address()).origin;
}

async function language(page) {
  return (await s.store(page)).values.IdiomaSelec || 0;
}

// Waits for the notice to say `what` in the player's language; the time it took, or null if it
// never did within `seconds`.
async function noticeSays(page, what, seconds) {
  const from = Date.now();
  const expected = said[what][await language(page)];
  try {
    await s.until(async () => (await s.text(page, notice)) === expected, `"${expected}"`, seconds);
    return (Date.now() - from) / 1000;
  } catch {
    return null;
  }
}

// One match on a phone upright while `fault` breaks the browser's storage (it is called with the
// page and a DevTools session, and its `during(racked)` after each ball), then `mend` gives the
// storage back; what the player was shown, and what a reload finds. The notice is looked for at
// the end of the match, or by `during` itself (which returns whether it showed).
async function matchThrough(t, name, {fault, mend, what}) {
  const {browser} = await s.launch();
  try {
    const opened = await s.open(browser, 'phone390', {prepare: meterAndStall});
    const {page, lines} = opened;
    const session = await page.target().createCDPSession();
    await s.until(() => s.started(page), 'the first frame');
    await s.until(() => s.synced(page), 'the first copy');
    const broken = await fault(page, session);
    const end = await s.playMatch(opened, `save-${name}`, {onBall: broken.during})
        .catch((error) => {
          error.message += `\nconsole:\n${lines.slice(-40).join('\n')}`;
          throw error;
        });
    let shown = broken.shown;
    if (!broken.during) {
      shown = await noticeSays(page, what, 30);
      t.diagnostic(`${name}: the notice ${shown === null ? 'never showed' : `showed (${shown} s after the match)`}; ` +
                   `on screen: ${JSON.stringify(await s.text(page, notice))}`);
      t.diagnostic(`${name}: ${await s.shoot(page, `save-${name}-notice.png`)}`);
    }
    await mend(page, session);
    let goneIn = null;
    try {
      const from = Date.now();
      await s.until(async () => (await s.text(page, notice)) === null && (await s.synced(page)),
                    'the notice gone and the store copied', 60);
      goneIn = (Date.now() - from) / 1000;
    } catch {}
    t.diagnostic(`${name}: after the storage came back the notice ${goneIn === null ? 'stayed' : `went in ${goneIn} s`}`);
    const pageSaid = lines.filter((line) => /^bombo: the browser/.test(line));
    lines.length = 0;
    await page.reload({waitUntil: 'load'});
    await s.until(() => s.started(page), 'the first frame after the reload');
    const reloaded = await s.store(page);
    t.diagnostic(`${name}: shown before the reload ${JSON.stringify(s.kept(end))}`);
    t.diagnostic(`${name}: after the reload ${JSON.stringify(s.kept(reloaded))}`);
    t.diagnostic(`${name}: the page said ${JSON.stringify(pageSaid)}`);
    s.assert.notStrictEqual(shown, null, `the notice "${said[what][1]}" (in the player's language)`);
    s.assert.notStrictEqual(goneIn, null, 'the notice gone once the storage takes writes again');
    s.assert.deepStrictEqual(s.kept(reloaded), s.kept(end), 'what was shown is kept');
  } finally {
    await browser.close();
  }
}

module.exports = {matchThrough, meterAndStall, notice, noticeSays, origin, said};
