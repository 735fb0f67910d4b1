// The versions of a built site. A run saved in a tab names the version of the game that played
// it: game.wasm, game.js and the saved run's format make it, and nothing else of the site does.
// The service worker's version, which names the cache of the site's files, changes with any
// byte of any file.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {writeServiceWorker} from '../tools/service-worker.mjs';
import {root, site} from './support.mjs';

const scratch = mkdtempSync(join(tmpdir(), 'whiskerwanderlux-versions-'));
after(() => rmSync(scratch, {recursive: true, force: true}));

const gameVersion = (built) => readFileSync(join(built, 'session.js'), 'utf8').match(/VERSION\s*=\s*"([0-9a-f]+)"/)[1];
const siteVersion = (built) => readFileSync(join(built, 'sw.js'), 'utf8').match(/VERSION\s*=\s*"([0-9a-f]+)"/)[1];

// The site built from copies of the game's build and of the page's files, changed by `change`.
function build(name, change = () => {}) {
  const game = join(scratch, name, 'game'), page = join(scratch, name, 'page'), built = join(scratch, name, 'site');
  for (const file of ['game.wasm', 'game.js']) cpSync(join(root, 'build-web/game', file), join(game, file));
  cpSync(join(root, 'web/site'), page, {recursive: true});
  change({game, page});
  execFileSync(process.execPath, [join(root, 'web/tools/build-site.mjs'), game, built, page]);
  return built;
}

// A custom section at the end of a WebAssembly module: the module is another, and as valid.
const customSection = Buffer.from([0, 5, 4, ...Buffer.from('note')]);

let base;
before(() => {
  base = build('base');
});

describe("the game's version", () => {
  const cases = [
    ['a colour of the stylesheet', false, ({page}) => {
      const css = join(page, 'page.css');
      writeFileSync(css, readFileSync(css, 'utf8').replace('#f0c674', '#f0c675'));
    }],
    ['the page\'s text', false, ({page}) => {
      const html = join(page, 'index.html');
      writeFileSync(html, readFileSync(html, 'utf8').replace('<title>Whiskerwanderlux</title>', '<title>Whiskerwanderlux!</title>'));
    }],
    ['a script of the page', false, ({page}) => appendFileSync(join(page, 'touch.js'), '\nexport const unused = 1;\n')],
    ['game.wasm', true, ({game}) => appendFileSync(join(game, 'game.wasm'), customSection)],
    ['game.js', true, ({game}) => appendFileSync(join(game, 'game.js'), '\nexport const unused = 1;\n')],
    ["the saved run's format", true, ({page}) => {
      const session = join(page, 'session.js');
      writeFileSync(session, readFileSync(session, 'utf8').replace(/FORMAT = ([0-9]+);/, (_, n) => `FORMAT = ${Number(n) + 1};`));
    }],
  ];
  for (const [what, changes, change] of cases) {
    test(`${changes ? 'changes' : 'stays'} with ${what}; the site's version changes`, {timeout: 30_000}, () => {
      const built = build(what.replace(/\W+/g, '-'), change);
      assert.equal(gameVersion(built) !== gameVersion(base), changes);
      assert.notEqual(siteVersion(built), siteVersion(base));
    });
  }

  test('the built site names the version that its own files make', () => {
    assert.equal(gameVersion(site), gameVersion(base));
  });
});

describe("the site's version", () => {
  test('changes with a byte of a file, whatever its size', async () => {
    const copy = join(scratch, 'same-size');
    cpSync(base, copy, {recursive: true});
    const css = join(copy, 'page.css');
    const text = readFileSync(css, 'utf8');
    writeFileSync(css, text.replace('#f0c674', '#f0c675'));
    assert.equal(readFileSync(css).length, Buffer.byteLength(text));
    assert.notEqual(await writeServiceWorker(join(root, 'web/site/sw.js'), copy), siteVersion(base));
  });
});
