// A small static server for the browser edition: node web/serve.mjs SITE_DIR [PORT]
// Listens on 127.0.0.1 only (port 0 or none: a free one) and prints "serving http://127.0.0.1:PORT/"
// once it listens, so a caller can read the address from its first line.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const [, , siteArg, portArg] = process.argv;
if (!siteArg) {
  console.error('usage: node web/serve.mjs SITE_DIR [PORT]');
  process.exit(2);
}
const site = resolve(siteArg);
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

const server = createServer(async (req, res) => {
  try {
    const path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    let file = normalize(join(site, path));
    if (file !== site && !file.startsWith(site + sep)) throw Object.assign(new Error(), { code: 'ENOENT' });
    if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
    const body = await readFile(file);
    // Always fresh: a rebuilt game must never meet an old .data from the browser's cache.
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    res.end(req.method === 'HEAD' ? undefined : body);
  } catch (err) {
    const missing = err.code === 'ENOENT' || err.code === 'ENOTDIR';
    res.writeHead(missing ? 404 : 500, { 'Content-Type': 'text/plain; charset=utf-8' });
    res.end(missing ? 'not found\n' : 'cannot read the file\n');
  }
});
server.listen(Number(portArg || 0), '127.0.0.1', () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
for (const sig of ['SIGINT', 'SIGTERM']) process.on(sig, () => server.close(() => process.exit(0)));
