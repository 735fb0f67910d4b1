// A file of the site that the server does not give, or gives with a type that the browser
// refuses, leaves one plain message in the page: which file, and what a host should check.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {launch, openPage, serveSite, site} from './support.mjs';

// The files that index.html loads, the game's own among them.
const html = readFileSync(join(site, 'index.html'), 'utf8');
const loaded = [...html.matchAll(/<(?:link rel="(?:stylesheet|modulepreload|preload)"[^>]* href|script[^>]* src)="([^"]+)"/g)]
  .map(([, file]) => file);

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

// The page served with `answer` for one file, once it shows its message.
async function failing(t, file, answer) {
  const server = await serveSite({answer: (name) => (name === file ? answer : null)});
  t.after(() => server.close());
  const {page, context} = await openPage(browser, `${server.url}?seed=71`, {}, {started: false});
  t.after(() => context.close());
  await page.waitForFunction(() => !document.getElementById('failure').hidden, null, {timeout: 10_000});
  return {
    message: await page.textContent('#failure'),
    shown: await page.evaluate(() => document.body.innerText),
  };
}

describe('a file that fails to load', () => {
  test('the page loads its stylesheets, its scripts and the game', () => {
    for (const file of ['xterm.css', 'page.css', 'failure.js', 'page.js', 'xterm.mjs', 'game.js', 'game.wasm']) {
      assert.ok(loaded.includes(file), file);
    }
  });

  for (const file of loaded.filter((name) => name !== 'failure.js')) {
    test(`${file} not found`, {timeout: 30_000}, async (t) => {
      const {message, shown} = await failing(t, file, {status: 404});
      assert.equal(message, `The game could not be started: ${file} could not be loaded (the server answered 404). ` +
        'If you host this page: every file of the site must be served beside index.html, .mjs and .js files with ' +
        'the type text/javascript, .wasm files with the type application/wasm and .css files with the type text/css.');
      assert.equal(shown.split('The game could not be started').length, 2, 'one message');
      assert.doesNotMatch(shown, /ASSERTIONS|Aborted|RuntimeError|The game has stopped/);
    });
  }

  // A module or a stylesheet of another type is refused; game.wasm of another type is compiled
  // all the same, only more slowly.
  for (const file of loaded.filter((name) => /\.(m?js|css)$/.test(name) && name !== 'failure.js')) {
    test(`${file} served as text/plain`, {timeout: 30_000}, async (t) => {
      const {message, shown} = await failing(t, file, {type: 'text/plain'});
      const wanted = file.endsWith('.css') ? 'text/css' : 'a JavaScript type such as text/javascript';
      assert.ok(message.startsWith(`The game could not be started: ${file} was served with the type text/plain, ` +
                                   `where ${wanted} is needed. If you host this page:`), message);
      assert.equal(shown.split('The game could not be started').length, 2, 'one message');
    });
  }

  test('failure.js itself not found: the game plays and the page says what is missing', {timeout: 30_000}, async (t) => {
    const server = await serveSite({answer: (name) => (name === 'failure.js' ? {status: 404} : null)});
    t.after(() => server.close());
    const {page, context} = await openPage(browser, `${server.url}?seed=71`);
    t.after(() => context.close());
    assert.match(await page.textContent('#failure'), /^failure\.js could not be loaded: the game plays/);
  });
});
