// Serves the browser build's folder over HTTP: `node tools/web/serve.js DIR [--port N]
// [--host H]`. The page needs nothing special from its server (no threads, so no cross-origin
// isolation); only the right types, and no caching, so a rebuilt page is the one loaded.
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
};

// Starts serving `root` on host:port (port 0: any free one); resolves to the server.
function serve(root, {port = 8080, host = '127.0.0.1'} = {}) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const name = decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname);
    const file = path.resolve(base, '.' + name);
    if (!file.startsWith(base + path.sep) || request.method !== 'GET') {
      response.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      response.end(body);
    });
  });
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
