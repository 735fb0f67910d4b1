// A static file server on 127.0.0.1 for local play and for the page's tests and benchmark.
//
//   node web/tools/serve.mjs SITE_DIR [PORT [HOST]]     (8080 and 127.0.0.1 by default)
//
// HOST 0.0.0.0 serves the page to the other machines of the network too, a phone among them.
//
// Any static host serves the site as well, as long as it gives .wasm files the type
// application/wasm.
import {createReadStream, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, relative, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves the files under root at base (a path that ends in /) on host; resolves to {url,
// close()} once it listens. A test may add headers to every answer, and answer a request for a
// file of the site itself: answer(name) gives {status, type} for that file, or nothing to serve
// it as is.
export function serve(root, port = 0, {base = '/', headers = {}, answer = () => null, host = '127.0.0.1'} = {}) {
  const folder = resolve(root);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    if (!path.startsWith(base)) return refuse(response, 404, headers);
    let file = normalize(join(folder, path.slice(base.length)));
    if (file !== folder && !file.startsWith(folder + sep)) return refuse(response, 403, headers);
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const {size} = statSync(file);
      const special = answer(relative(folder, file).split(sep).join('/'));
      if (special?.status >= 400) return refuse(response, special.status, headers);
      response.writeHead(200, {
        ...headers,
        'Content-Type': special?.type ?? types[extname(file)] ?? 'application/octet-stream',
        'Content-Length': size,
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') return response.end();
      createReadStream(file).pipe(response);
    } catch {
      refuse(response, 404, headers);
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => {
      done({
        url: `http://${host}:${server.address().port}${base}`,
        close: () => new Promise((closed) => {
          server.closeAllConnections();
          server.close(closed);
        }),
      });
    });
  });
}

function refuse(response, status, headers = {}) {
  response.writeHead(status, {...headers, 'Content-Type': 'text/plain; charset=utf-8'});
  response.end(status === 404 ? 'Not found\n' : 'Forbidden\n');
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port = '8080', host] = process.argv.slice(2);
  if (!root) {
    console.error('usage: serve.mjs SITE_DIR [PORT [HOST]]');
    process.exit(2);
  }
  const {url} = await serve(root, Number(port), {host});
  console.log(`Whiskerwanderlux is served at ${url} (Ctrl-C stops the server)`);
}
