// The galaxy of the day and the result to share: the date's rule, the link, and the "Share
// result" button with the clipboard and, where the page has none, the line to copy by hand.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {installScreenReader, launch, openPage, serveSite, waitForScreen} from './support.mjs';

import {dateSeed, linkToday, shareText} from '../site/share.js';

const HIT_ANY_KEY = 'Hit any key to accept command. ';
const COMMAND = 'Command? ';
const VOLUNTEER = "If there is a volunteer, let him step forward and   enter 'MEYAOU': ";

describe('the galaxy of the day', () => {
  test('is the local date written as a number, changing at local midnight', () => {
    const cases = [
      [new Date(2026, 11, 31, 12, 0, 0), 20261231],
      [new Date(2026, 11, 31, 23, 59, 59, 999), 20261231],
      [new Date(2027, 0, 1, 0, 0, 0), 20270101],
      [new Date(2028, 1, 29, 8, 30), 20280229],
      [new Date(2026, 8, 5), 20260905],
    ];
    for (const [date, seed] of cases) assert.equal(dateSeed(date), seed, date.toString());
  });

  test('the link leads to the day it is followed on', () => {
    let now = new Date(2026, 11, 31, 23, 59, 59);
    const handlers = {};
    const link = {href: '', addEventListener: (event, handler) => { handlers[event] = handler; }};
    linkToday(link, () => now);
    assert.equal(link.href, '?seed=20261231');
    now = new Date(2027, 0, 1, 0, 0, 0);
    handlers.click();
    assert.equal(link.href, '?seed=20270101');
  });
});

describe('the line to share', () => {
  test('names the game, the seed and the result, and the address with the seed alone', () => {
    const cases = [
      ['http://127.0.0.1:8080/?seed=1172', 'http://127.0.0.1:8080/?seed=1172'],
      ['https://example.org/games/whiskerwanderlux/index.html?seed=9&x=1#end',
       'https://example.org/games/whiskerwanderlux/index.html?seed=1172'],
      ['https://example.org/play/', 'https://example.org/play/?seed=1172'],
    ];
    for (const [page, address] of cases) {
      assert.equal(shareText(1172, 'resigned (0 of 14 Dogstars, 0 days)', page),
                   `Whiskerwanderlux, galaxy 1172: resigned (0 of 14 Dogstars, 0 days). Play it: ${address}`);
    }
  });
});

describe('in the page', () => {
  let browser, server;
  before(async () => {
    [browser, server] = await Promise.all([launch(), serveSite()]);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  async function open(query, init = null) {
    const opened = await openPage(browser, server.url + query, {}, {init});
    await installScreenReader(opened.page);
    return opened;
  }

  async function answer(page, keys, next, count = 1) {
    for (const key of keys) {
      if (key.length === 1) await page.keyboard.type(key);
      else await page.keyboard.press(key);
    }
    await waitForScreen(page, next, {count});
  }
  const line = (text) => [...text, 'Enter'];

  // Resigns the first game of seed 1172, whose orders name 14 Dogstars, before any time passes.
  async function resign(page) {
    await answer(page, line('n'), HIT_ANY_KEY);
    await answer(page, ['Enter'], COMMAND);
    await answer(page, line('xxx'), VOLUNTEER);
  }
  const resigned = (address) =>
    `Whiskerwanderlux, galaxy 1172: resigned (0 of 14 Dogstars, 0 days). Play it: ${address}?seed=1172`;
  const shareState = (page) => page.evaluate(() => {
    const button = document.getElementById('share');
    const line = document.getElementById('share-line');
    return {button: button.hidden ? null : button.textContent, status: document.getElementById('shared').textContent,
            line: line.hidden ? null : line.value, selected: line.value.slice(line.selectionStart, line.selectionEnd),
            focused: document.activeElement === line};
  });

  test('"Today’s galaxy" links the seed of the date', async () => {
    const {page, context, problems} = await open('');
    const written = () => {
      const now = new Date();
      return `?seed=${now.getFullYear()}${String(now.getMonth() + 1).padStart(2, '0')}${String(now.getDate()).padStart(2, '0')}`;
    };
    const before = written();
    const href = await page.getAttribute('#today', 'href');
    assert.ok([before, written()].includes(href), href);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('"Share result" copies the first game’s line, after a later game too', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=1172');
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: server.url});
    assert.equal((await shareState(page)).button, null, 'nothing to share before the game ends');
    await resign(page);
    await page.click('#share');
    await page.waitForFunction(() => document.getElementById('shared').textContent !== '');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), resigned(server.url));
    assert.deepEqual(await shareState(page),
                     {button: 'Share result', status: 'The result is copied.', line: null, selected: '', focused: false});
    assert.equal(await page.getAttribute('#shared', 'role'), 'status');

    await page.evaluate(() => navigator.clipboard.writeText(''));
    await page.click('#terminal');
    await answer(page, line('MEYAOU'), HIT_ANY_KEY, 2);
    assert.equal((await shareState(page)).button, 'Share the first game’s result');
    await page.click('#share');
    await page.waitForFunction(() => document.getElementById('shared').textContent !== '');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), resigned(server.url));
    assert.deepEqual(problems, []);
    await context.close();
  });

  // As over plain HTTP from another machine, where a page has no clipboard.
  test('without a clipboard, the line is shown selected for copying by hand', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=1172', () => {
      Object.defineProperty(Navigator.prototype, 'clipboard', {get: () => undefined});
    });
    await resign(page);
    await page.click('#share');
    await page.waitForFunction(() => document.getElementById('shared').textContent !== '');
    assert.deepEqual(await shareState(page),
                     {button: 'Share result', status: 'The result is selected, to be copied by hand.',
                      line: resigned(server.url), selected: resigned(server.url), focused: true});
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a new run has nothing to share until its first game ends', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=1172');
    await resign(page);
    await page.click('#terminal');
    await answer(page, line('no'), '[The game has ended. Press Enter to play again.]');
    assert.equal((await shareState(page)).button, 'Share result');
    await page.keyboard.press('Enter');
    await waitForScreen(page, 'Do you need instructions (y/n):');
    assert.equal((await shareState(page)).button, null);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
