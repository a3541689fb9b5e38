// Makes the linked page into the installable one the server hands out:
//   node tools/web/finish-page.js LINKED ICONS SERVICE_WORKER OUT
// LINKED holds emcc's index.html, .js, .wasm and .data; ICONS the icons a desktop build drew.
// Into OUT: each of the build's files under a name that carries its contents' key
// (index.<key>.wasm: a browser may keep it for good), the page pointing at them, the web app
// manifest, the favicon, the service worker with the build's key and its list of files, and
// beside each file that shrinks its gzip and Brotli forms (gzip and brotli, Debian's). Files of
// earlier builds go.
'use strict';
const crypto = require('node:crypto');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const [linked, icons, workerTemplate, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: finish-page.js LINKED ICONS SERVICE_WORKER OUT');
  process.exit(2);
}

// The title's wall as the page shows it, behind the machine: the colour the browser paints
// before the game's first frame and around an installed app.
const wallColour = '#400d17';

const key = (body) => crypto.createHash('sha256').update(body).digest('hex').slice(0, 16);
const keyedName = (name, body) => {
  const extension = path.extname(name);
  return `${path.basename(name, extension)}.${key(body)}${extension}`;
};
const keyedPattern = /\.[0-9a-f]{16}\.[a-z]+(\.gz|\.br)?$/;

const written = new Set();
function write(name, body) {
  const file = path.join(out, name);
  if (!fs.existsSync(file) || !fs.readFileSync(file).equals(body)) fs.writeFileSync(file, body);
  written.add(name);
}

// Each file once under its keyed name; returns the name.
function keep(name, body) {
  const keyed = keyedName(name, body);
  write(keyed, body);
  return keyed;
}

fs.mkdirSync(out, {recursive: true});
const names = {};  // a file's plain name -> its name as served
for (const name of ['index.js', 'index.wasm', 'index.data'])
  names[name] = keep(name, fs.readFileSync(path.join(linked, name)));
for (const name of ['icon-192.png', 'icon-512.png', 'icon-maskable-192.png',
                    'icon-maskable-512.png', 'apple-touch-icon.png'])
  names[name] = keep(name, fs.readFileSync(path.join(icons, name)));

// favicon.ico: the two small pictures as PNGs inside an icon directory.
{
  const pictures = ['favicon-16.png', 'favicon-32.png'].map(
      (name) => fs.readFileSync(path.join(icons, name)));
  const header = Buffer.alloc(6 + 16 * pictures.length);
  header.writeUInt16LE(0, 0);
  header.writeUInt16LE(1, 2);  // an icon
  header.writeUInt16LE(pictures.length, 4);
  let offset = header.length;
  pictures.forEach((png, i) => {
    const entry = 6 + 16 * i;
    const side = png.readUInt32BE(16);  // the PNG's width, from its header
    header.writeUInt8(side, entry);
    header.writeUInt8(side, entry + 1);
    header.writeUInt16LE(1, entry + 4);  // planes
    header.writeUInt16LE(32, entry + 6);  // bits per pixel
    header.writeUInt32LE(png.length, entry + 8);
    header.writeUInt32LE(offset, entry + 12);
    offset += png.length;
  });
  write('favicon.ico', Buffer.concat([header, ...pictures]));
}

const manifest = {
  id: './',
  name: 'Bombo',
  short_name: 'Bombo',
  description: 'A lottery drum: mark your numbers, watch the balls fall.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  display_override: ['fullscreen', 'standalone'],
  orientation: 'any',
  theme_color: wallColour,
  background_color: wallColour,
  icons: [
    {src: names['icon-192.png'], sizes: '192x192', type: 'image/png', purpose: 'any'},
    {src: names['icon-512.png'], sizes: '512x512', type: 'image/png', purpose: 'any'},
    {src: names['icon-maskable-192.png'], sizes: '192x192', type: 'image/png', purpose: 'maskable'},
    {src: names['icon-maskable-512.png'], sizes: '512x512', type: 'image/png', purpose: 'maskable'},
  ],
};
write('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2) + '\n'));

// The page: its script and links under their served names, and the names the game's loader asks
// for (index.wasm, index.data) given to it.
let page = fs.readFileSync(path.join(linked, 'index.html'), 'utf8');
for (const [plain, served] of Object.entries(names))
  page = page.split(`"${plain}"`).join(`"${served}"`);
const loaded = {'index.wasm': names['index.wasm'], 'index.data': names['index.data']};
if (!page.includes('{/*bombo-files*/}'))
  throw new Error('the page has no {/*bombo-files*/} for its files\' names');
page = page.replace('{/*bombo-files*/}', JSON.stringify(loaded));
page = page.split('@THEME@').join(wallColour);
write('index.html', Buffer.from(page));

// The service worker, keyed by everything it keeps.
const kept = ['index.html', 'manifest.webmanifest', 'favicon.ico', ...Object.values(names)];
const version = key(Buffer.from(kept.map((name) => {
  return `${name} ${key(fs.readFileSync(path.join(out, name)))}`;
}).join('\n')));
const worker = fs.readFileSync(workerTemplate, 'utf8')
    .replace('\'@VERSION@\'', JSON.stringify(version))
    .replace('\'@FILES@\'', JSON.stringify(kept));
write('sw.js', Buffer.from(worker));

// The compressed forms, made once for each keyed file (its contents never change) and again for
// the others whenever they change; kept only where they are smaller.
for (const name of [...written]) {
  if (/\.png$/.test(name)) continue;
  const file = path.join(out, name);
  const size = fs.statSync(file).size;
  for (const [suffix, tool, args] of [['.gz', 'gzip', ['-9', '-n', '-c']],
                                      ['.br', 'brotli', ['-q', '11', '-c']]]) {
    const packedFile = file + suffix;
    const fresh = fs.existsSync(packedFile) &&
                  (keyedPattern.test(name) ||
                   fs.statSync(packedFile).mtimeMs >= fs.statSync(file).mtimeMs);
    if (!fresh) {
      const packed = execFileSync(tool, [...args, file], {maxBuffer: 1 << 30});
      if (packed.length < size) fs.writeFileSync(packedFile, packed);
      else fs.rmSync(packedFile, {force: true});
    }
    if (fs.existsSync(packedFile)) written.add(name + suffix);
  }
}

// Earlier builds' files, and the compressed forms of files that no longer have one.
for (const name of fs.readdirSync(out)) {
  if (written.has(name)) continue;
  if (keyedPattern.test(name) || /\.(gz|br)$/.test(name)) fs.rmSync(path.join(out, name));
}
console.log(`bombo: the page's build ${version}: ${kept.length} files`);
