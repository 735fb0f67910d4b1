// The page in headless Chromium: the same game as the native program, played as a person plays
// it, on any screen, with nothing missing and nothing fetched once it has loaded.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {
  decode, installScreenReader, launch, nativeOutput, openPage, root, screen, serveSite, sessions,
  waitForScreen,
} from './support.mjs';

let browser, server;
before(async () => {
  [browser, server] = await Promise.all([launch(), serveSite()]);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function open(query = '', options = {}) {
  const opened = await openPage(browser, server.url + query, options);
  await installScreenReader(opened.page);
  return opened;
}

const INSTRUCTIONS = 'Do you need instructions (y/n): ';
const HIT_ANY_KEY = 'Hit any key to accept command. ';
const COMMAND = 'Command? ';
const ENDED = '[The game has ended. Press Enter to play again.]';
const INPUT_ENDED = '[The input has ended. Press Enter to go on with this game.]';

// Types a line at the prompt the screen shows, and waits for the prompt the game asks next:
// `next`, shown `count` times in all (a prompt that comes again is counted).
async function answer(page, keys, next, count = 1) {
  for (const key of keys) {
    if (key.length === 1) await page.keyboard.type(key);
    else await page.keyboard.press(key);
  }
  await waitForScreen(page, next, {count});
}

const typing = (text) => [...text];

// The run's seed, its exit status, the bytes it wrote and the times it waited for input.
async function runRecord(page) {
  return page.evaluate(() => {
    const {run} = window.whiskerwanderlux;
    return {output: Array.from(run.output()), reads: run.reads, status: run.status, seed: run.seed};
  });
}

describe('the game in the page is the native program', () => {
  const prompts = new Map(); // every prompt read at, with what each read waited for
  // Fed at once, as through a pipe, the game reads its input in large pieces; fed a byte each
  // time it waits, every read of the game waits for the page.
  const feeds = {
    'at once': (input) => {
      window.whiskerwanderlux.feed(new Uint8Array(input));
      window.whiskerwanderlux.endInput();
    },
    'a byte at each wait': (input) => {
      const {whiskerwanderlux} = window;
      let next = 0;
      const feed = () => {
        if (next < input.length) whiskerwanderlux.feed(new Uint8Array([input[next++]]));
        else whiskerwanderlux.endInput();
      };
      whiskerwanderlux.onWait = () => queueMicrotask(feed);
      feed();
    },
  };
  for (const session of sessions()) {
    for (const [how, feed] of Object.entries(feeds)) {
      test(`${session.name} (seed ${session.seed}), fed ${how} below the line editor`, {timeout: 20_000}, async () => {
        await playSession(session, feed);
      });
    }
  }

  async function playSession(session, feed) {
    const {page, context, problems} = await open(`?seed=${session.seed}`);
    await page.evaluate(feed, Array.from(session.input));
    const status = await page.evaluate(() => window.whiskerwanderlux.run.finished);
    const record = await runRecord(page);
    assert.equal(status, 0);
    assert.equal(record.seed, session.seed);
    const output = Buffer.from(record.output);
    const expected = nativeOutput(session.seed, session.input);
    assert.ok(output.equals(expected),
              `the page wrote ${output.length} bytes, the program ${expected.length}; they differ` +
              ` from byte ${[...output].findIndex((byte, i) => byte !== expected[i])}`);
    for (const read of record.reads) {
      const before = decode(output.subarray(0, read.after));
      prompts.set(before.slice(before.lastIndexOf('\n') + 1), read.waiting);
    }
    assert.deepEqual(problems, []);
    await context.close();
  }

  test('the sessions reach every kind of read', () => {
    const expected = [
      [INSTRUCTIONS, 'line'], [HIT_ANY_KEY, 'key'], [COMMAND, 'line'], ['Course (0-9): ', 'line'],
      ['Warp Factor (0-8): ', 'line'], ['Warp Factor (0-0.2): ', 'line'],
      ['Number of units to fire: ', 'line'], ['Input number of units to shields: ', 'line'],
      ['Will you authorize the repair order (Y/N)? ', 'key'],
      ['Computer active and awating command: ', 'line'],
      ['Please enter initial X coordinate: ', 'line'], ['Please enter initial Y coordinate: ', 'line'],
      ['Please enter final X coordinate: ', 'line'], ['Please enter final Y coordinate: ', 'line'],
    ];
    // A prompt follows what the game printed since the last newline: the coordinates are
    // asked for on one line, and the offer of a new game ends a line of its own.
    const kinds = (prompt) => new Set([...prompts].filter(([shown]) => shown.endsWith(prompt))
                                                  .map(([, waiting]) => waiting));
    for (const [prompt, waiting] of expected) assert.deepEqual(kinds(prompt), new Set([waiting]), prompt);
    assert.deepEqual(kinds("If there is a volunteer, let him step forward and   enter 'MEYAOU': "),
                     new Set(['line']));
  });
});

describe('a person plays', () => {
  test('a game through the screen, then a fresh run', {timeout: 60_000}, async () => {
    const {page, context, problems, requests} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    const loaded = requests.length;

    await answer(page, ['n', 'Enter'], HIT_ANY_KEY);
    // One key answers at once, and only that key is read: no command list follows.
    await answer(page, ['x'], COMMAND);
    let lines = await screen(page);
    assert.ok(lines.includes(HIT_ANY_KEY + 'x'));
    assert.ok(!lines.includes('Enter one of the following:'));

    await answer(page, [...typing('srs'), 'Enter'], COMMAND, 2);
    await answer(page, [...typing('lrs'), 'Enter'], COMMAND, 3);
    assert.ok((await screen(page)).includes('Long Range Scan for Quadrant 5, 4'));
    await answer(page, [...typing('nav'), 'Enter'], 'Course (0-9): ');
    await answer(page, ['7', 'Enter'], 'Warp Factor (0-8): ');
    await answer(page, [...typing('0.3'), 'Enter'], COMMAND, 4);
    await answer(page, [...typing('com'), 'Enter'], 'Computer active and awating command: ');
    await answer(page, ['2', 'Enter'], COMMAND, 5);
    lines = await screen(page);
    assert.ok(lines.includes('  DIRECTION = 2.80'));
    mkdirSync(join(root, 'build-web'), {recursive: true});
    await page.screenshot({path: join(root, 'build-web/screenshot.png')});

    // "rq", Backspace, "s", Left, Left, "s": srs.
    await answer(page, ['r', 'q', 'Backspace', 's', 'ArrowLeft', 'ArrowLeft', 's', 'Enter'], COMMAND, 6);
    await answer(page, ['ArrowUp', 'Enter'], COMMAND, 7);
    lines = await screen(page);
    assert.deepEqual(lines.filter((line) => line.startsWith(COMMAND.trimEnd())).slice(-3),
                     ['Command? srs', 'Command? srs', 'Command?']);

    await answer(page, [...typing('xxx'), 'Enter'], "If there is a volunteer, let him step forward and   enter 'MEYAOU':");
    assert.ok((await screen(page)).includes(
      'There were 12 Dogstar Battlecruisers left at the end of your mission.'));
    await answer(page, ['n', 'o', 'Enter'], ENDED);

    // What the game read is what a person at a terminal would have typed.
    const record = await runRecord(page);
    assert.equal(record.status, 0);
    const typed = 'n\nx' + 'srs\nlrs\nnav\n7\n0.3\ncom\n2\nsrs\nsrs\nxxx\nno\n';
    assert.ok(Buffer.from(record.output).equals(nativeOutput(71, typed)));

    // Keys other than Enter do nothing between runs; Enter starts a run with a seed of its own.
    await page.keyboard.type('srs');
    await page.keyboard.press('Enter');
    await waitForScreen(page, INSTRUCTIONS, {text: ' *      * * Whiskerwanderlux * *      *', count: 2});
    lines = await screen(page);
    assert.equal(lines[lines.indexOf(ENDED) - 1], '', 'the note stands apart');
    assert.ok(!lines.includes(ENDED + 'srs'));
    const seed = await page.evaluate(() => window.whiskerwanderlux.run.seed);
    assert.equal(await page.textContent('#seed'), String(seed));
    assert.equal(await page.getAttribute('#replay', 'href'), `?seed=${seed}`);

    // The browser asks for the page's icon again when the address changes to the new seed.
    assert.deepEqual(requests.slice(loaded).filter((url) => !url.endsWith('/favicon.svg')), [],
                     'nothing is fetched after the page has loaded');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('Ctrl-D ends the input at a line read and at a key read', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    await page.keyboard.press('Control+d');
    await waitForScreen(page, INPUT_ENDED);
    assert.equal((await runRecord(page)).status, 0);
    // Enter goes on with the same game, at the same question.
    await page.keyboard.press('Enter');
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, ['n', 'Enter'], HIT_ANY_KEY);
    await page.keyboard.press('Control+d');
    await waitForScreen(page, INPUT_ENDED);
    const lines = await screen(page);
    assert.equal(lines.at(-3), HIT_ANY_KEY.trimEnd());
    assert.equal((await runRecord(page)).seed, 71);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('pasted text is typed, each read taking what it reads', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    await page.evaluate(() => window.whiskerwanderlux.terminal.paste('n\n\nsrs\nlrs\n'));
    await waitForScreen(page, COMMAND, {count: 3});
    const lines = await screen(page);
    for (const line of [INSTRUCTIONS + 'n', HIT_ANY_KEY.trimEnd(), 'Command? srs', 'Command? lrs']) {
      assert.ok(lines.includes(line), line);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the seed', () => {
  test('?seed=N plays the galaxy of the native game for seed N', {timeout: 60_000}, async () => {
    for (const seed of [0, 123456789, 4294967295]) {
      const {page, context, problems} = await open(`?seed=${seed}`);
      await waitForScreen(page, INSTRUCTIONS);
      await answer(page, ['n', 'Enter'], HIT_ANY_KEY);
      await answer(page, ['Enter'], COMMAND);
      // The screen shows what the program wrote, with the key's echo: Enter, a new line.
      const native = decode(nativeOutput(seed, 'n\n\n')).replace(HIT_ANY_KEY, HIT_ANY_KEY + '\n')
        .split('\n').map((line) => line.trimEnd());
      const lines = await screen(page);
      const orders = (list) => list.slice(list.indexOf('Your orders are as follows:'));
      assert.deepEqual(orders(lines), orders(native));
      assert.equal(await page.textContent('#seed'), String(seed));
      assert.ok(await page.isHidden('#notice'));
      assert.deepEqual(problems, []);
      await context.close();
    }
  });

  test('an invalid seed is said so, and a random one is used; an empty one is no seed', {timeout: 60_000}, async () => {
    for (const asked of ['4294967296', 'abc', '-1', '']) {
      const {page, context, problems} = await open(`?seed=${encodeURIComponent(asked)}`);
      await waitForScreen(page, INSTRUCTIONS);
      const seed = await page.evaluate(() => window.whiskerwanderlux.run.seed);
      assert.ok(Number.isInteger(seed) && seed >= 0 && seed <= 4294967295);
      assert.equal(await page.textContent('#seed'), String(seed));
      if (asked === '') {
        assert.ok(await page.isHidden('#notice'), 'no notice for ?seed= with nothing after it');
      } else {
        assert.ok((await page.textContent('#notice .text')).startsWith(`“${asked}” is not a seed`));
        // The terminal makes room for the notice: its last row stays in the window.
        await page.waitForFunction(() =>
          document.querySelector('.xterm-screen').getBoundingClientRect().bottom <= window.innerHeight);
        // The notice's button dismisses it, and the keys go back to the terminal.
        await page.click('#notice .dismiss');
        assert.ok(await page.isHidden('#notice'));
        assert.ok(await page.evaluate(() => document.activeElement === window.whiskerwanderlux.terminal.textarea));
      }
      assert.deepEqual(problems, []);
      await context.close();
    }
  });

  test('the replay link, followed with the keyboard, plays the same galaxy', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open();
    await waitForScreen(page, INSTRUCTIONS);
    const seed = await page.evaluate(() => window.whiskerwanderlux.run.seed);
    await answer(page, ['n', 'Enter'], HIT_ANY_KEY);
    const orders = (await screen(page)).join('\n');
    // From the terminal, Shift-Tab goes back to the page's controls: the licences, today's
    // galaxy, New game, then the link. Leaving the game under way asks first.
    for (let i = 0; i < 4; i++) await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'replay');
    page.on('dialog', (dialog) => dialog.accept());
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.whiskerwanderlux?.run?.reads.length === 1);
    assert.equal(new URL(page.url()).search, `?seed=${seed}`);
    await installScreenReader(page);
    await waitForScreen(page, INSTRUCTIONS);
    assert.equal(await page.evaluate(() => window.whiskerwanderlux.run.seed), seed);
    // The terminal has the focus on load: the keys go straight to the game.
    await answer(page, ['n', 'Enter'], HIT_ANY_KEY);
    assert.equal((await screen(page)).join('\n'), orders);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the page', () => {
  test('keeps its text readable on a phone, and a tap brings up the keyboard', {timeout: 60_000}, async () => {
    const phone = {viewport: {width: 360, height: 640}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
    const {page, context, problems} = await open('?seed=71', phone);
    await waitForScreen(page, INSTRUCTIONS);
    const fits = () => page.evaluate(() => ({
      columns: window.whiskerwanderlux.terminal.cols,
      font: window.whiskerwanderlux.terminal.options.fontSize,
      width: document.querySelector('.xterm-screen').getBoundingClientRect().right,
      page: document.documentElement.scrollWidth,
      window: window.innerWidth,
    }));
    let size = await fits();
    // In portrait the font stays readable, and fewer than 80 columns fit.
    assert.ok(size.font >= 10 && size.columns < 80, JSON.stringify(size));
    assert.ok(size.width <= size.window && size.page <= size.window, JSON.stringify(size));
    await page.evaluate(() => document.activeElement.blur());
    await page.tap('#terminal');
    assert.equal(await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
    // Turned sideways, the terminal refits and shows 80 columns.
    await page.setViewportSize({width: 640, height: 360});
    await page.waitForFunction(() => document.querySelector('.xterm-screen').getBoundingClientRect().width > 400);
    size = await fits();
    assert.ok(size.columns >= 80 && size.width <= size.window, JSON.stringify(size));
    // On so few rows the instructions come a screen at a time: q shows the rest.
    await page.keyboard.type('y');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.screenLines(window.whiskerwanderlux.terminal).at(-1) === '-- more: Space next page, q the rest --');
    await answer(page, ['q'], HIT_ANY_KEY);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('fills a wide window and refits when it is resized', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71', {viewport: {width: 1400, height: 900}});
    await waitForScreen(page, INSTRUCTIONS);
    const size = () => page.evaluate(() => {
      const {terminal} = window.whiskerwanderlux;
      return {cols: terminal.cols, rows: terminal.rows};
    });
    const wide = await size();
    assert.ok(wide.cols > 100 && wide.rows > 30, JSON.stringify(wide));
    await page.setViewportSize({width: 900, height: 500});
    await page.waitForFunction((cols) => window.whiskerwanderlux.terminal.cols < cols, wide.cols);
    const narrow = await size();
    assert.ok(narrow.cols >= 80 && narrow.rows < wide.rows, JSON.stringify(narrow));
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('its text is real text: read by a screen reader, selected and copied', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: server.url});
    await waitForScreen(page, INSTRUCTIONS);
    await page.waitForFunction(() =>
      document.querySelector('.xterm-accessibility-tree')?.textContent.includes('Do you need instructions'));
    // A drag over the banner selects its text.
    const box = await page.locator('.xterm-screen').boundingBox();
    const rows = await page.evaluate(() => window.whiskerwanderlux.terminal.rows);
    const row = (n) => box.y + (n + 0.5) * box.height / rows;
    await page.mouse.move(box.x + 2, row(2));
    await page.mouse.down();
    await page.mouse.move(box.x + box.width / 3, row(6), {steps: 5});
    await page.mouse.up();
    assert.match(await page.evaluate(() => window.whiskerwanderlux.terminal.getSelection()),
                 /\* \* Whiskerwanderlux \* \*/);
    await page.evaluate(() => window.whiskerwanderlux.terminal.selectAll());
    await page.keyboard.press('Control+c');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.match(copied, /\* \* Whiskerwanderlux \* \*[\s\S]*Do you need instructions \(y\/n\):/);
    assert.equal((await screen(page)).at(-1), INSTRUCTIONS.trimEnd(), 'Ctrl-C types nothing');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('links its licences and its icon, and serves them', {timeout: 60_000}, async () => {
    const {page, context, problems, requests} = await open();
    await waitForScreen(page, INSTRUCTIONS);
    const icon = await page.getAttribute('link[rel=icon]', 'href');
    const licences = await page.getAttribute('a[href$="licences.txt"]', 'href');
    for (const [file, type] of [[icon, 'image/svg+xml'], [licences, 'text/plain'], ['game.wasm', 'application/wasm']]) {
      const response = await page.request.get(server.url + file);
      assert.equal(response.status(), 200, file);
      assert.ok(response.headers()['content-type'].startsWith(type), file);
    }
    const text = await (await page.request.get(server.url + licences)).text();
    for (const part of ['xterm.js', 'Emscripten', 'musl', 'libc++', 'dlmalloc', 'Permission is hereby granted']) {
      assert.ok(text.includes(part), part);
    }
    assert.ok(requests.every((url) => url.startsWith(server.url)), 'no other host is asked');
    assert.deepEqual(problems, []);
    await context.close();
  });
});
