// The page never loses a game in progress: a new version of the site keeps it, Ctrl-D offers to
// go on with it, a reload at a more-prompt comes back at that more-prompt; the more-prompt takes
// the keys the terminal's takes; Tab leaves the terminal for the page's controls and the keys
// typed come back to it; a narrow screen is told that the game is 80 columns wide.
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {writeServiceWorker} from '../tools/service-worker.mjs';
import {serve} from '../tools/serve.mjs';
import {decode, installScreenReader, launch, nativeOutput, root, screen, serveSite, site, waitForScreen} from './support.mjs';
import {
  COMMAND, HIT_ANY_KEY, INPUT_ENDED, INSTRUCTIONS, MORE, answer, command, line, open as openWith,
  record, window_,
} from './player.mjs';

let browser, server;
before(async () => {
  [browser, server] = await Promise.all([launch(), serveSite()]);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const open = (query, options) => openWith(browser, server, query, options);
const reloaded = async (page) => {
  await page.reload();
  await page.waitForFunction(() => window.whiskerwanderlux?.run);
  await installScreenReader(page);
};
const same = (output, typed, seed = 71) => Buffer.from(output).equals(nativeOutput(seed, typed));

describe('a new version of the site', () => {
  const commands = [['srs'], ['lrs'], ['dam'], ['com', '2'], ['she', '100']];
  const typed = 'n\nx' + commands.map((lines) => lines.map((text) => text + '\n').join('')).join('');

  // The site served from a copy, with a game of five commands under way in it, kept offline.
  async function underWay(t) {
    const copy = mkdtempSync(join(tmpdir(), 'whiskerwanderlux-site-'));
    t.after(() => rmSync(copy, {recursive: true, force: true}));
    cpSync(site, copy, {recursive: true});
    const hosted = await serve(copy);
    t.after(() => hosted.close());
    const opened = await openWith(browser, hosted, '?seed=1172');
    t.after(() => opened.context.close());
    const {page} = opened;
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 20_000});
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('n'), HIT_ANY_KEY);
    await answer(page, ['x'], COMMAND);
    for (const lines of commands) await command(page, ...lines);
    return {...opened, copy};
  }

  // The copy changed, and the page reloaded until the new version serves it.
  async function updated(page, copy, file, change) {
    writeFileSync(join(copy, file), change(readFileSync(join(copy, file), 'utf8')));
    const version = await writeServiceWorker(join(root, 'web/site/sw.js'), copy);
    await reloaded(page);
    for (const until = Date.now() + 20_000; ;) {
      const names = await page.evaluate(() => caches.keys());
      if (names.length === 1 && names[0].endsWith(version)) break;
      assert.ok(Date.now() < until, `the caches are still ${names.join(', ')}`);
      await new Promise((resume) => setTimeout(resume, 50));
    }
    await reloaded(page);
  }

  test('a change of the stylesheet keeps the game, at the same screen', {timeout: 90_000}, async (t) => {
    const {page, copy, problems} = await underWay(t);
    const before = await window_(page);
    await updated(page, copy, 'page.css', (css) => css.replace('#f0c674', '#f0c675'));
    await page.waitForFunction(() => getComputedStyle(document.querySelector('.note')).color === 'rgb(240, 198, 117)');
    await waitForScreen(page, COMMAND, {count: commands.length + 1});
    assert.deepEqual(await window_(page), before);
    assert.ok(await page.isHidden('#notice'));
    await command(page, 'srs');
    assert.ok(same((await record(page)).output, typed + 'srs\n', 1172));
    assert.deepEqual(problems, []);
  });

  test("a change of the game says so, and links the run's galaxy from its start", {timeout: 90_000}, async (t) => {
    const {page, copy, problems} = await underWay(t);
    // What a build of a changed game gives: another version of the game.
    await updated(page, copy, 'session.js', (js) => js.replace(/VERSION="([0-9a-f]+)"/, 'VERSION="0123456789abcdef"'));
    await waitForScreen(page, INSTRUCTIONS);
    assert.match(await page.textContent('#notice .text'), /updated.*cannot go on/);
    assert.equal(await page.getAttribute('#notice a', 'href'), '?seed=1172');
    await page.click('#notice a');
    await page.waitForFunction(() => window.whiskerwanderlux?.run?.reads.length === 1);
    assert.equal(await page.evaluate(() => window.whiskerwanderlux.run.seed), 1172);
    assert.deepEqual(problems, []);
  });
});

describe('Ctrl-D', () => {
  // Where Ctrl-D is pressed, the keys before it, and the prompt that the game goes on at.
  const cases = [
    ['at an empty line', [...line('n'), 'x'], COMMAND, COMMAND],
    ['at a single-key question', line('n'), HIT_ANY_KEY, HIT_ANY_KEY],
    // The rest of the instructions is shown, and the input ends at their key question.
    ['at a more-prompt', line('y'), MORE, HIT_ANY_KEY],
  ];
  for (const [where, keys, at, goesOn] of cases) {
    test(`${where} ends the input; Enter, or a reload and the button, goes on with the game`, {timeout: 60_000}, async () => {
      const {page, context, problems} = await open('?seed=71');
      await waitForScreen(page, INSTRUCTIONS);
      await answer(page, keys, at);
      await page.evaluate(() => addEventListener('keydown', (event) => {
        if (event.key === 'd') window.ctrlD = event;
      }, true));
      await page.keyboard.press('Control+d');
      await waitForScreen(page, INPUT_ENDED);
      assert.equal(await page.evaluate(() => window.ctrlD.defaultPrevented), true, "the browser's own use of the key is cancelled");
      const {output} = await record(page);
      await answer(page, ['Enter'], goesOn);
      assert.ok(Buffer.from((await record(page)).output).equals(Buffer.from(output)), 'the same game, up to the read');
      // The same again after a reload, with the button.
      await page.keyboard.press('Control+d');
      await waitForScreen(page, INPUT_ENDED);
      await reloaded(page);
      await waitForScreen(page, INPUT_ENDED);
      await page.click('#go-on');
      await waitForScreen(page, goesOn);
      if (goesOn === COMMAND) {
        await command(page, 'srs');
        assert.ok(same((await record(page)).output, 'n\nx' + 'srs\n'));
      } else {
        await answer(page, ['x'], COMMAND);
        assert.ok(same((await record(page)).output, keys.includes('y') ? 'y\nx' : 'n\nx'));
      }
      assert.ok(await page.isHidden('#go-on'));
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});

describe('a reload at a more-prompt', () => {
  const WIDE = {viewport: {width: 1280, height: 800}};
  // The window's rows at each of the instructions' more-prompts and at the question after them,
  // as a page without a reload shows them.
  async function screens() {
    const {page, context} = await open('?seed=71', WIDE);
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('y'), MORE);
    const shown = [];
    for (;;) {
      shown.push((await window_(page)).rows);
      if ((await screen(page)).at(-1) !== MORE) break;
      await nextScreen(page, shown.at(-1));
    }
    await context.close();
    return shown;
  }

  // Space, and the window changed to the next more-prompt or the instructions' last question.
  async function nextScreen(page, rows) {
    await page.keyboard.type(' ');
    await page.waitForFunction(([rows, more, hit]) => {
      const {terminal} = window.whiskerwanderlux;
      const buffer = terminal.buffer.active;
      const now = Array.from({length: terminal.rows}, (_, i) => buffer.getLine(buffer.viewportY + i).translateToString(true));
      const last = window.screenLines(terminal).at(-1);
      return now.some((row, i) => row !== rows[i]) && (last === more || last === hit.trimEnd());
    }, [rows, MORE, HIT_ANY_KEY]);
  }

  test('at the same size holds back the same rows, and Space shows the next screens one at a time', {timeout: 90_000}, async () => {
    const expected = await screens();
    assert.ok(expected.length >= 4, `${expected.length} windows: three more-prompts, then the question after them`);
    const {page, context, problems} = await open('?seed=71', WIDE);
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('y'), MORE);
    await reloaded(page);
    await waitForScreen(page, MORE);
    for (const rows of expected.slice(0, -1)) {
      assert.deepEqual((await window_(page)).rows, rows);
      await nextScreen(page, rows);
    }
    assert.deepEqual((await window_(page)).rows, expected.at(-1));
    assert.ok(same((await record(page)).output, 'y\n'));
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('at another size counts from the first row not yet shown', {timeout: 90_000}, async () => {
    const {page, context, problems} = await open('?seed=71', WIDE);
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('y'), MORE);
    const before = (await window_(page)).rows.slice(0, -1);
    await page.setViewportSize({width: 1280, height: 500});
    await reloaded(page);
    await waitForScreen(page, MORE);
    const after = (await window_(page)).rows;
    assert.equal(after.at(-1).trimEnd(), MORE);
    // The two windows are the instructions' rows in order, with blank rows alone between them.
    const all = decode(nativeOutput(71, 'y\n')).replace(INSTRUCTIONS, INSTRUCTIONS + 'y\n').split('\n');
    const trimmed = (rows) => rows.map((row) => row.trimEnd());
    const start = all.findIndex((_, i) => trimmed(all.slice(i, i + before.length)).join('\n') === trimmed(before).join('\n'));
    assert.ok(start >= 0, 'the first window is the instructions');
    const next = trimmed(all.slice(start + before.length));
    while (next[0] === '' && trimmed(after)[0] !== '') next.shift();
    assert.deepEqual(trimmed(after.slice(0, -1)), next.slice(0, after.length - 1));
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the keys at a more-prompt', () => {
  // The key pressed at the first more-prompt of `ins` (the list of commands), and what the
  // next command line then holds.
  const cases = [
    ['q shows the rest, and is not typed', 'q', ''],
    ['another key shows the rest, and is typed at the next line', 'l', 'l'],
  ];
  for (const [name, key, kept] of cases) {
    test(name, {timeout: 60_000}, async () => {
      const {page, context, problems} = await open('?seed=71', {viewport: {width: 1280, height: 500}});
      await waitForScreen(page, INSTRUCTIONS);
      await answer(page, line('n'), HIT_ANY_KEY);
      await answer(page, ['x'], COMMAND);
      await answer(page, line('ins'), MORE);
      await page.keyboard.type(key);
      await waitForScreen(page, COMMAND + kept, {text: COMMAND, count: 2});
      await answer(page, line('rs'), COMMAND, 3);
      assert.ok(same((await record(page)).output, `n\nxins\n${kept}rs\n`));
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  test('a key question after it waits for a key of its own, and drops the kept one', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('y'), MORE);
    await answer(page, ['l'], HIT_ANY_KEY);
    await answer(page, ['x'], COMMAND);
    await answer(page, line('srs'), COMMAND, 2);
    assert.ok(same((await record(page)).output, 'y\nxsrs\n'));
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the focus', () => {
  const focused = (page) => page.evaluate(() => {
    const here = document.activeElement;
    if (here === window.whiskerwanderlux.terminal.textarea) return 'terminal';
    return here === document.body ? 'body' : here.id || here.textContent;
  });

  test('Tab on an empty line leaves the terminal for the controls, and comes back; never the body', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('n'), HIT_ANY_KEY);
    await answer(page, ['x'], COMMAND);
    const moves = [['Tab', 'replay'], ['Shift+Tab', 'terminal'], ['Shift+Tab', 'Licences'], ['Tab', 'terminal']];
    for (const [key, to] of moves) {
      await page.keyboard.press(key);
      assert.equal(await focused(page), to, `${key} to ${to}`);
    }
    await command(page, 'srs');
    assert.ok(same((await record(page)).output, 'n\nxsrs\n'));
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('keys typed after a click beside the terminal go to the terminal', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('n'), HIT_ANY_KEY);
    await answer(page, ['x'], COMMAND);
    await page.click('h1');
    assert.equal(await focused(page), 'body');
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'terminal', 'Tab from the body goes to the terminal');
    await page.click('h1');
    await command(page, 'srs');
    assert.ok(same((await record(page)).output, 'n\nxsrs\n'));
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('a narrow screen', () => {
  test('is told that the game is 80 columns wide, until the terminal is wide enough', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71', {viewport: {width: 360, height: 640}});
    await waitForScreen(page, INSTRUCTIONS);
    assert.ok(await page.evaluate(() => window.whiskerwanderlux.terminal.cols < 80));
    assert.match(await page.textContent('#narrow'), /80 columns.*sideways/);
    await page.setViewportSize({width: 1280, height: 800});
    await page.waitForFunction(() => window.whiskerwanderlux.terminal.cols >= 80);
    await page.waitForFunction(() => document.getElementById('narrow').hidden);
    await page.setViewportSize({width: 360, height: 640});
    await page.waitForFunction(() => !document.getElementById('narrow').hidden);
    await page.click('#narrow .dismiss');
    assert.ok(await page.isHidden('#narrow'));
    await page.setViewportSize({width: 361, height: 640});
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    assert.ok(await page.isHidden('#narrow'), 'dismissed, it stays away');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('at 1280 x 800 there is no such line', {timeout: 60_000}, async () => {
    const {page, context} = await open('?seed=71', {viewport: {width: 1280, height: 800}});
    await waitForScreen(page, INSTRUCTIONS);
    assert.ok(await page.isHidden('#narrow'));
    await context.close();
  });
});
