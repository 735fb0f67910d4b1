// Puts the page together: node web/tools/build-site.mjs GAME_BUILD_DIR SITE_DIR
//
// The site is index.html and every file it needs beside it: the page's own files (web/site),
// the game built by Emscripten (game.js, game.wasm), the terminal from npm (xterm.js and its
// fit addon), the licences of what the page ships from others and the service worker.
import {copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {createHash} from 'node:crypto';
import {fileURLToPath} from 'node:url';
import {minify} from 'terser';

import {writeServiceWorker} from './service-worker.mjs';

const web = dirname(dirname(fileURLToPath(import.meta.url)));
const [gameBuild, site] = process.argv.slice(2);
if (!gameBuild || !site) {
  console.error('usage: build-site.mjs GAME_BUILD_DIR SITE_DIR');
  process.exit(2);
}
const modules = join(web, 'node_modules');
const emscripten = '/usr/share/emscripten';

rmSync(site, {recursive: true, force: true});
mkdirSync(site, {recursive: true});

// The site's version: a hash of the game and of the page's own files. A run saved in a tab by
// one version is not replayed by another.
const hash = createHash('sha256');
for (const file of [join(gameBuild, 'game.wasm'), join(gameBuild, 'game.js'),
                    ...readdirSync(join(web, 'site')).sort().map((name) => join(web, 'site', name))]) {
  hash.update(readFileSync(file));
}
const siteVersion = hash.digest('hex').slice(0, 16);

// The scripts are minified, to keep the site small; web/site has them as written.
async function copyScript(from, name) {
  const source = readFileSync(from, 'utf8').replace("VERSION = 'development'", `VERSION = '${siteVersion}'`);
  const {code} = await minify(source, {module: true, ecma: 2020});
  writeFileSync(join(site, name), code + '\n');
}
// The style sheets too: without their comments, but for a licence's, and without the blanks
// that mean nothing.
function copyStyles(from, name) {
  const text = readFileSync(from, 'utf8')
    .replace(/\/\*[\s\S]*?\*\//g, (comment) => (comment.includes('@license') ? comment : ''))
    .split(/(\/\*[\s\S]*?\*\/)/)
    .map((piece) => (piece.startsWith('/*') ? piece + '\n' : piece.replace(/\s+/g, ' ')
      .replace(/ ?([{};,>]) ?/g, '$1').replace(/: /g, ':').replace(/;}/g, '}')))
    .join('').trim();
  writeFileSync(join(site, name), text + '\n');
}
for (const name of readdirSync(join(web, 'site'))) {
  if (name === 'sw.js') continue;
  if (name.endsWith('.js')) await copyScript(join(web, 'site', name), name);
  else if (name.endsWith('.css')) copyStyles(join(web, 'site', name), name);
  else copyFileSync(join(web, 'site', name), join(site, name));
}
await copyScript(join(gameBuild, 'game.js'), 'game.js');
copyFileSync(join(gameBuild, 'game.wasm'), join(site, 'game.wasm'));

// The terminal's modules, without the pointers to source maps that the site does not ship.
function copyModule(from, name) {
  const text = readFileSync(join(modules, from), 'utf8').replace(/\n\/\/# sourceMappingURL=\S+\s*$/, '\n');
  writeFileSync(join(site, name), text);
}
copyModule('@xterm/xterm/lib/xterm.mjs', 'xterm.mjs');
copyModule('@xterm/addon-fit/lib/addon-fit.mjs', 'addon-fit.mjs');
copyStyles(join(modules, '@xterm/xterm/css/xterm.css'), 'xterm.css');

const version = (name) => JSON.parse(readFileSync(join(modules, name, 'package.json'), 'utf8')).version;
const licence = (name) => readFileSync(join(modules, name, 'LICENSE'), 'utf8').trim();
const emscriptenVersion = readFileSync(join(emscripten, 'emscripten-version.txt'), 'utf8').trim();
const musl = readFileSync(join(emscripten, 'system/lib/libc/musl/COPYRIGHT'), 'utf8').trim();
const rule = '='.repeat(78);

writeFileSync(join(site, 'licences.txt'), `Licences of the code that this page ships from others
${rule}

The page runs Whiskerwanderlux in a terminal emulator. Besides the game's own
code it ships the following, under the licences below.

1. xterm.js ${version('@xterm/xterm')}, the terminal emulator (xterm.mjs, xterm.css)
2. the xterm.js fit addon ${version('@xterm/addon-fit')} (addon-fit.mjs)
3. the runtime of Emscripten ${emscriptenVersion}, which compiled the game (game.js, and the
   runtime code in game.wasm)
4. musl, the C library compiled into game.wasm
5. libc++, libc++abi and compiler-rt of the LLVM project, compiled into game.wasm
6. dlmalloc, the memory allocator compiled into game.wasm

${rule}
1. xterm.js: MIT licence
${rule}

${licence('@xterm/xterm')}

${rule}
2. The xterm.js fit addon: MIT licence
${rule}

${licence('@xterm/addon-fit')}

${rule}
3. Emscripten: MIT licence
${rule}

Emscripten is available under two licences, the MIT licence and the University
of Illinois/NCSA Open Source Licence; this page takes the MIT licence.

Copyright (c) 2010-2022 The Emscripten Authors

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in
all copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN
THE SOFTWARE.

${rule}
4. musl: MIT licence
${rule}

${musl}

${rule}
5. libc++, libc++abi and compiler-rt: Apache License 2.0 with LLVM Exceptions
${rule}

These parts of the LLVM project are licensed under the Apache License,
Version 2.0, with LLVM Exceptions. By those exceptions, the portions of them
that compiling embeds in an object form such as game.wasm may be
redistributed in that form without the licence's conditions of notice.

${rule}
6. dlmalloc: public domain
${rule}

dlmalloc was written by Doug Lea and released to the public domain, as
explained at the Creative Commons Public Domain Dedication (CC0 1.0).
`);

// Last, once every other file is there: the service worker, which names them and their hash.
await writeServiceWorker(join(web, 'site', 'sw.js'), site);
