// licences.txt names the versions that the site ships and holds their licences' own texts.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {describe, test} from 'node:test';

import {minifyScript} from '../tools/minify.mjs';
import {root, site} from './support.mjs';

const licences = readFileSync(join(site, 'licences.txt'), 'utf8');
const modules = join(root, 'web/node_modules');
const emscripten = '/usr/share/emscripten';
const packageOf = (name) => JSON.parse(readFileSync(join(modules, name, 'package.json'), 'utf8'));
// A text as licences.txt holds it: its lines without blanks at their ends.
const lines = (text) => text.trim().split('\n').map((line) => line.trimEnd()).join('\n');

describe('licences.txt', () => {
  const shipped = [
    ['@xterm/xterm', 'lib/xterm.mjs', 'xterm.mjs', /^1\. xterm\.js (\S+), /m],
    ['@xterm/addon-fit', 'lib/addon-fit.mjs', 'addon-fit.mjs', /^2\. the xterm\.js fit addon (\S+) /m],
  ];
  for (const [name, from, file, listed] of shipped) {
    test(`names the version of ${name} whose ${file} the site ships, and its licence`, async () => {
      const module = readFileSync(join(modules, name, from), 'utf8').replace(/\n\/\/# sourceMappingURL=\S+\s*$/, '\n');
      assert.equal(readFileSync(join(site, file), 'utf8'), await minifyScript(module, {keepLicences: true}), `${file} is ${name}'s`);
      assert.equal(licences.match(listed)?.[1], packageOf(name).version);
      assert.equal(packageOf(name).license, 'MIT');
      assert.ok(licences.includes(lines(readFileSync(join(modules, name, 'LICENSE'), 'utf8'))), `${name}'s LICENSE`);
    });
  }

  test('names the version of Emscripten that compiled the game, and its authors\' years', () => {
    const version = readFileSync(join(emscripten, 'emscripten-version.txt'), 'utf8').trim();
    const emcc = spawnSync('emcc', ['--version'], {encoding: 'utf8', env: {...process.env, NODE_PATH: '/usr/share/nodejs'}});
    assert.match(emcc.stdout, new RegExp(`^emcc .* ${version.replaceAll('.', '\\.')} `));
    assert.equal(licences.match(/^3\. the runtime of Emscripten (\S+), /m)?.[1], version);
    const years = readFileSync('/usr/share/doc/emscripten/copyright', 'utf8')
      .match(/^Files:\n \*\nCopyright:\n\s+(\d{4}-\d{4})\s+The Emscripten Authors$/m)?.[1];
    assert.ok(years);
    assert.ok(licences.includes(`Copyright (c) ${years} The Emscripten Authors`));
  });

  test('holds the C library\'s licence, and dlmalloc\'s dedication as its source states it', () => {
    assert.ok(licences.includes(lines(readFileSync(join(emscripten, 'system/lib/libc/musl/COPYRIGHT'), 'utf8'))));
    const dlmalloc = readFileSync(join(emscripten, 'system/lib/dlmalloc.c'), 'utf8');
    assert.match(dlmalloc, /written by\s+Doug Lea and released to the public domain/);
    assert.ok(licences.includes('dlmalloc was written by Doug Lea and released to the public domain'));
  });
});
