// Serves the browser build's folder over HTTP: `node tools/web/serve.js DIR [--port N]
// [--host H]`. Every request is answered with a status and nothing a client sends ends the
// server: a malformed path is a 400, a method other than GET or HEAD a 405, anything that is not
// a regular file inside DIR (after its symbolic links are followed) a 404. The files whose names
// carry their contents' key (index.<key>.wasm) are cached for good; the page, its manifest and
// its service worker are asked for again each visit. Each file goes out precompressed where the
// build left a .br or .gz beside it and the browser takes that encoding.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};
// A name with a 10 to 64 hex-digit key before its extension.
const keyed = /\.[0-9a-f]{10,64}\.[a-z]+$/;
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The path's parts, or null for a path that names no file of ours: not absolute, not UTF-8
// once decoded, a NUL, a backslash, or a . or .. part.
function parts(target) {
  if (typeof target !== 'string' || !target.startsWith('/')) return null;
  const raw = target.split(/[?#]/, 1)[0];
  let decoded;
  try {
    decoded = decodeURIComponent(raw);
  } catch {
    return null;
  }
  if (/[\0\\]/.test(decoded)) return null;
  const named = decoded.split('/').filter((part) => part !== '');
  if (named.some((part) => part === '.' || part === '..')) return null;
  return named.length ? named : ['index.html'];
}

// The encodings the request takes, by its Accept-Encoding (a q of 0 refuses one).
function accepted(request) {
  const header = request.headers['accept-encoding'];
  const taken = new Set();
  if (typeof header !== 'string') return taken;
  for (const item of header.split(',')) {
    const [name, ...params] = item.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (q && !(Number(q.slice(2)) > 0)) continue;
    taken.add(name.trim());
  }
  return taken;
}

function cacheControl(name) {
  if (keyed.test(name)) return 'public, max-age=31536000, immutable';
  return 'no-cache';
}

function answer(response, status, extra = {}) {
  const text = `${http.STATUS_CODES[status] || 'error'}\n`;
  response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8',
                              'Content-Length': Buffer.byteLength(text),
                              'Cache-Control': 'no-store', ...extra});
  response.end(response.req.method === 'HEAD' ? undefined : text);
}

// The real path of `file` when it is a regular file inside `base` (itself a real path), else
// null.
async function inside(base, file) {
  try {
    const real = await fs.promises.realpath(file);
    if (!real.startsWith(base + path.sep)) return null;
    const stat = await fs.promises.stat(real);
    return stat.isFile() ? {real, stat} : null;
  } catch {
    return null;
  }
}

async function handle(base, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    answer(response, 405, {Allow: 'GET, HEAD'});
    return;
  }
  const named = parts(request.url);
  if (!named) {
    answer(response, 400);
    return;
  }
  const found = await inside(base, path.join(base, ...named));
  if (!found) {
    answer(response, 404);
    return;
  }
  const name = named[named.length - 1];
  const headers = {
    'Content-Type': types[path.extname(name).toLowerCase()] || 'application/octet-stream',
    'Cache-Control': cacheControl(name),
    'Vary': 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
    'ETag': `"${found.stat.size.toString(16)}-${Math.floor(found.stat.mtimeMs).toString(16)}"`,
  };
  let {real, stat} = found;
  const taken = accepted(request);
  for (const [encoding, suffix] of encodings) {
    if (!taken.has(encoding)) continue;
    const packed = await inside(base, real + suffix);
    if (!packed) continue;
    ({real, stat} = packed);
    headers['Content-Encoding'] = encoding;
    headers.ETag = headers.ETag.replace(/"$/, `-${encoding}"`);
    break;
  }
  if (request.headers['if-none-match'] === headers.ETag) {
    response.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = stat.size;
  if (request.method === 'HEAD') {
    response.writeHead(200, headers).end();
    return;
  }
  const stream = fs.createReadStream(real);
  stream.on('error', () => response.destroy());
  stream.once('open', () => {
    response.writeHead(200, headers);
    stream.pipe(response);
  });
}

// Starts serving `root` on host:port (port 0: any free one); resolves to the server.
function serve(root, {port = 8080, host = '127.0.0.1'} = {}) {
  const base = fs.realpathSync(path.resolve(root));
  const server = http.createServer((request, response) => {
    handle(base, request, response).catch(() => {
      if (!response.headersSent) answer(response, 500);
      else response.destroy();
    });
  });
  // A request too malformed to parse gets its 400 and the connection closes; a broken
  // connection ends only itself.
  server.on('clientError', (error, socket) => {
    if (socket.writable && !socket.writableEnded && error.code !== 'ECONNRESET') {
      const status = error.code === 'HPE_HEADER_OVERFLOW' ? 431 : 400;
      socket.end(`HTTP/1.1 ${status} ${http.STATUS_CODES[status]}\r\nConnection: close\r\n` +
                 'Content-Length: 0\r\n\r\n');
    } else {
      socket.destroy();
    }
  });
  // A proxy's CONNECT and a protocol switch are not ours to take: without these the server
  // would drop the connection without a word.
  const refuse = (status) => (request, socket) => {
    socket.on('error', () => socket.destroy());
    socket.end(`HTTP/1.1 ${status} ${http.STATUS_CODES[status]}\r\nAllow: GET, HEAD\r\n` +
               'Connection: close\r\nContent-Length: 0\r\n\r\n');
  };
  server.on('connect', refuse(405));
  server.on('upgrade', refuse(400));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = {serve};

if (require.main === module) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && args[at + 1] ? args[at + 1] : fallback;
  };
  const root = args[0] && !args[0].startsWith('--') ? args[0] : 'build-web';
  const port = Number(option('--port', '8080'));
  const host = option('--host', '127.0.0.1');
  serve(root, {port, host}).then(
      (server) => {
        const {port: bound} = server.address();
        const shown = host === '0.0.0.0' ? '127.0.0.1' : host;
        console.log(`bombo: serving ${root} on http://${shown}:${bound}/ (Ctrl+C stops)`);
      },
      (error) => {
        console.error(`bombo: cannot serve on ${host}:${port}: ${error.message}`);
        process.exit(1);
      });
}
