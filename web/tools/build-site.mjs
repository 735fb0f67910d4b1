// Puts the page together: node web/tools/build-site.mjs GAME_BUILD_DIR SITE_DIR [PAGE_DIR]
//
// The site is index.html and every file it needs beside it: the page's own files (web/site),
// the game built by Emscripten (game.js, game.wasm), the terminal from npm (xterm.js and its
// fit addon), the licences of what the page ships from others and the service worker. PAGE_DIR
// holds the page's own files (web/site by default; the tests build from changed copies).
import {copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {createHash} from 'node:crypto';
import {fileURLToPath} from 'node:url';

import {minifyScript} from './minify.mjs';
import {writeServiceWorker} from './service-worker.mjs';

const web = dirname(dirname(fileURLToPath(import.meta.url)));
const [gameBuild, site, page = join(web, 'site')] = process.argv.slice(2);
if (!gameBuild || !site) {
  console.error('usage: build-site.mjs GAME_BUILD_DIR SITE_DIR');
  process.exit(2);
}
const modules = join(web, 'node_modules');
const emscripten = '/usr/share/emscripten';

rmSync(site, {recursive: true, force: true});
mkdirSync(site, {recursive: true});

// The game's version: a hash of the game and of the saved run's format (FORMAT in session.js).
// A run saved in a tab by one version is not replayed by another; the page's other files may
// change under a run.
function gameVersion(wasm, js, session) {
  const format = session.match(/export const FORMAT = ([0-9]+);/)?.[1];
  if (!format) throw new Error('session.js: no FORMAT');
  return createHash('sha256').update(wasm).update('\0').update(js).update(`\0format ${format}`)
    .digest('hex').slice(0, 16);
}
const siteVersion = gameVersion(readFileSync(join(gameBuild, 'game.wasm')),
                                readFileSync(join(gameBuild, 'game.js')),
                                readFileSync(join(page, 'session.js'), 'utf8'));

// The scripts are minified, to keep the site small; web/site has them as written.
async function copyScript(from, name) {
  const source = readFileSync(from, 'utf8').replace("VERSION = 'development'", `VERSION = '${siteVersion}'`);
  writeFileSync(join(site, name), await minifyScript(source));
}
// Stylesheets lose their comments and runs of blanks, but for a licence at their top.
function copyStylesheet(from, name) {
  const text = readFileSync(from, 'utf8');
  const licence = text.match(/^\/\*[^]*?\*\//)?.[0] ?? '';
  const rules = text.slice(licence.length).replace(/\/\*[^]*?\*\//g, '').replace(/\s+/g, ' ')
    .replace(/\s*([{};])\s*/g, '$1').trim();
  writeFileSync(join(site, name), (licence ? licence + '\n' : '') + rules + '\n');
}

for (const name of readdirSync(page)) {
  if (name === 'sw.js') continue;
  if (name.endsWith('.js')) await copyScript(join(page, name), name);
  else if (name.endsWith('.css')) copyStylesheet(join(page, name), name);
  else copyFileSync(join(page, name), join(site, name));
}
await copyScript(join(gameBuild, 'game.js'), 'game.js');
copyFileSync(join(gameBuild, 'game.wasm'), join(site, 'game.wasm'));

// The terminal's modules, without the pointers to source maps that the site does not ship,
// minified again (which saves a twentieth of their size), their licence comments kept.
async function copyModule(from, name) {
  const text = readFileSync(join(modules, from), 'utf8').replace(/\n\/\/# sourceMappingURL=\S+\s*$/, '\n');
  writeFileSync(join(site, name), await minifyScript(text, {keepLicences: true}));
}
await copyModule('@xterm/xterm/lib/xterm.mjs', 'xterm.mjs');
await copyModule('@xterm/addon-fit/lib/addon-fit.mjs', 'addon-fit.mjs');
copyStylesheet(join(modules, '@xterm/xterm/css/xterm.css'), 'xterm.css');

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
await writeServiceWorker(join(page, 'sw.js'), site);
