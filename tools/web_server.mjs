// Serves the browser build's page folder on 127.0.0.1 (tools/web serve, and the browser test).
//   node tools/web_server.mjs FOLDER [PORT]     PORT 0 picks a free one; the address is printed
// Only files inside FOLDER are served, read-only; the page needs no other headers (no threads, so no
// cross-origin isolation).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

export function servePage(folder, port = 0, host = '127.0.0.1') {
  const root = fs.realpathSync(folder);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://page').pathname);
    } catch {
      res.writeHead(400).end('bad address');
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    // A path that leaves the folder ("/../", an encoded one, a link out of it) is not served.
    let real;
    try {
      real = fs.realpathSync(file);
    } catch {
      res.writeHead(404).end('not found');
      return;
    }
    if ((real !== root && !real.startsWith(root + path.sep)) || !fs.statSync(real).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, {
      'Content-Type': types[path.extname(real)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
    });
    fs.createReadStream(real).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node tools/web_server.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await servePage(folder, Number(port ?? 8080));
  console.log(`Heartleap: http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
