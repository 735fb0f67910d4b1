// Whatever keeps the page from working leaves one plain message in the page, naming its cause: a
// file of the site that the server does not give, or gives with a type that the browser
// refuses, and a Content-Security-Policy of the host's that refuses what the page needs. Where
// the game can play all the same, it plays; nothing reported to the console is left without a
// message.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {installScreenReader, launch, openPage, root, serveSite, site, waitForScreen} from './support.mjs';

// The files that index.html loads, the game's own among them.
const html = readFileSync(join(site, 'index.html'), 'utf8');
const loaded = [...html.matchAll(/<(?:link rel="(?:stylesheet|modulepreload|preload)"[^>]* href|script[^>]* src)="([^"]+)"/g)]
  .map(([, file]) => file);
const stylesheets = loaded.filter((file) => file.endsWith('.css'));
const HOST_ADVICE = 'If you host this page: every file of the site must be served beside index.html, .mjs and .js files with ' +
  'the type text/javascript, .wasm files with the type application/wasm and .css files with the type text/css.';
// The policy the README gives hosts.
const policy = readFileSync(join(root, 'README.md'), 'utf8').match(/`(default-src 'self';[^`]*)`/s)[1].replace(/\s+/g, ' ');

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

// The page served with `answer` for one file, or with headers, once it shows its message.
async function failing(t, {file, answer, headers = {}}) {
  const server = await serveSite({headers, answer: (name) => (name === file ? answer : null)});
  t.after(() => server.close());
  const {page, context, problems} = await openPage(browser, `${server.url}?seed=71`, {}, {started: false});
  t.after(() => context.close());
  await page.waitForFunction(() => !document.getElementById('failure').hidden, null, {timeout: 10_000});
  return {
    page, problems,
    message: await page.textContent('#failure .text'),
    shown: await page.evaluate(() => document.body.innerText),
  };
}

// The game plays: it asks its first question and takes the answer.
async function plays(page) {
  await page.waitForFunction(() => window.whiskerwanderlux?.run);
  await installScreenReader(page);
  await waitForScreen(page, 'Do you need instructions (y/n): ');
  await page.keyboard.type('n\n');
  await waitForScreen(page, 'Hit any key to accept command. ');
}

describe('a file that fails to load', () => {
  test('the page loads its stylesheets, its scripts and the game', () => {
    for (const file of ['xterm.css', 'page.css', 'failure.js', 'page.js', 'xterm.mjs', 'game.js', 'game.wasm']) {
      assert.ok(loaded.includes(file), file);
    }
  });

  for (const file of loaded.filter((name) => name !== 'failure.js' && !stylesheets.includes(name))) {
    test(`${file} not found`, {timeout: 30_000}, async (t) => {
      const {message, shown} = await failing(t, {file, answer: {status: 404}});
      assert.equal(message, `The game could not be started: ${file} could not be loaded (the server answered 404). ${HOST_ADVICE}`);
      assert.equal(shown.split('The game could not be started').length, 2, 'one message');
      assert.doesNotMatch(shown, /ASSERTIONS|Aborted|RuntimeError|The game has stopped/);
    });
  }

  // A module or a stylesheet of another type is refused.
  for (const file of loaded.filter((name) => /\.m?js$/.test(name) && name !== 'failure.js')) {
    test(`${file} served as text/plain`, {timeout: 30_000}, async (t) => {
      const {message, shown} = await failing(t, {file, answer: {type: 'text/plain'}});
      assert.ok(message.startsWith(`The game could not be started: ${file} was served with the type text/plain, ` +
                                   'where a JavaScript type such as text/javascript is needed. If you host this page:'), message);
      assert.equal(shown.split('The game could not be started').length, 2, 'one message');
    });
  }

  // Without a stylesheet, or with game.wasm of another type, the game plays; the message says why
  // it looks or starts as it does.
  const playing = [
    ...stylesheets.flatMap((file) => [
      [`${file} not found`, file, {status: 404}, `${file} could not be loaded (the server answered 404)`],
      [`${file} served as text/plain`, file, {type: 'text/plain'}, `${file} was served with the type text/plain, where text/css is needed`],
    ]),
    ['game.wasm served as application/octet-stream', 'game.wasm', {type: 'application/octet-stream'},
     'game.wasm was served with the type application/octet-stream, where application/wasm is needed'],
  ];
  for (const [name, file, answer, fault] of playing) {
    test(`${name}: the game plays, and the message names it`, {timeout: 30_000}, async (t) => {
      const {page, message, problems} = await failing(t, {file, answer});
      assert.ok(message.includes(fault) && message.endsWith(HOST_ADVICE), message);
      assert.doesNotMatch(message, /could not be started/);
      await plays(page);
      const named = (problem) => problem.includes(file) || (answer.status === 404 && problem.includes('status of 404'));
      assert.deepEqual(problems.filter((problem) => !named(problem)), [], 'nothing else goes wrong');
    });
  }

  test('failure.js itself not found: the game plays and the page says what is missing', {timeout: 30_000}, async (t) => {
    const server = await serveSite({answer: (name) => (name === 'failure.js' ? {status: 404} : null)});
    t.after(() => server.close());
    const {page, context} = await openPage(browser, `${server.url}?seed=71`);
    t.after(() => context.close());
    assert.match(await page.textContent('#failure .text'), /^failure\.js could not be loaded: the game plays/);
  });
});

describe("a host's Content-Security-Policy", () => {
  const cases = [
    // Neither wasm nor the terminal's styles: the game cannot start.
    ["default-src 'self'", 'The game could not be started: ', false],
    // The terminal's styles refused: the game plays, with its screen's layout lost.
    ["style-src 'self'", 'The game cannot draw its screen as it should: ', true],
  ];
  for (const [hosts, opening, playable] of cases) {
    test(`${hosts}: the message names the policy, and the one the page needs`, {timeout: 30_000}, async (t) => {
      const {page, message, problems} = await failing(t, {headers: {'Content-Security-Policy': hosts}});
      assert.ok(message.startsWith(`${opening}the host's Content-Security-Policy refuses `), message);
      assert.ok(message.includes(policy), message);
      assert.doesNotMatch(message, /network/);
      if (playable) await plays(page);
      assert.deepEqual(problems.filter((problem) => !/Content[- ]Security[- ]Policy/.test(problem)), [], 'nothing else goes wrong');
    });
  }
});
