// The bar of the game's keys on a touch screen: a game played with taps alone is the native
// program's game, the keys that fit each read come first, and without touch there is no bar.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {
  decode, installScreenReader, launch, nativeOutput, openPage, root, screen, serveSite, skipUnless,
  waitForScreen,
} from './support.mjs';
import {COMMAND, ENDED, HIT_ANY_KEY, INSTRUCTIONS, MORE, VOLUNTEER} from './player.mjs';

let browser, server;
before(async () => {
  [browser, server] = await Promise.all([launch(), serveSite()]);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const SHIELDS = 'Input number of units to shields: ';
const REPAIR = 'Will you authorize the repair order (Y/N)? ';

const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

async function open(t, query, options = phone) {
  const opened = await openPage(browser, server.url + query, options);
  t.after(() => opened.context.close());
  await installScreenReader(opened.page);
  opened.page.on('dialog', (dialog) => dialog.accept());
  return opened;
}

const output = (page) => page.evaluate(() => Array.from(window.whiskerwanderlux.run.output()));
const button = (page, name) => page.locator('#keys').getByRole('button', {name, exact: true});
const tap = (page, ...names) => names.reduce((done, name) => done.then(() => button(page, name).tap()), Promise.resolve());

// The bar as it stands: whether it shows, and its groups in order, each with the names of the
// keys it shows.
const bar = (page) => page.evaluate(() => {
  const keys = document.getElementById('keys');
  const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
  return {
    shown: shown(keys),
    groups: [...keys.children].map((group) => ({
      name: group.getAttribute('aria-label'),
      keys: [...group.querySelectorAll('button')].filter(shown)
        .map((key) => key.getAttribute('aria-label') ?? key.textContent),
    })),
  };
});

describe('the bar of keys on a phone', () => {
  // Each answer: the keys tapped, and the bytes the native program reads for it.
  const answers = [
    [['n', 'Enter'], 'n\n'],
    [['any key'], ' '],
    [['srs'], 'srs\n'],
    [['she'], 'she\n'],
    [['5', '0', '0', 'Enter'], '500\n'],
    [['xxx'], 'xxx\n'],
    [['no'], 'no\n'],
  ];

  test('plays a game with taps alone, each screen the native program\'s', {timeout: 90_000}, async (t) => {
    if (skipUnless(t, 'touch')) return;
    const {page, problems} = await open(t, '?seed=1172');
    await waitForScreen(page, INSTRUCTIONS);
    // What the screen shows after each answer: the program's output, with each answer echoed
    // where the program read it, as the native program's terminal shows it.
    let typed = '', shown = decode(nativeOutput(1172, ''));
    assert.deepEqual(await screen(page), shown.split('\n').map((row) => row.trimEnd()));
    for (const [taps, bytes] of answers) {
      const before = decode(nativeOutput(1172, typed));
      typed += bytes;
      const after = decode(nativeOutput(1172, typed));
      assert.ok(after.startsWith(before));
      shown += (bytes === ' ' ? ' \n' : bytes) + after.slice(before.length);
      const expected = shown.split('\n').map((row) => row.trimEnd());
      const reads = await page.evaluate(() => window.whiskerwanderlux.run.reads.length);
      await tap(page, ...taps);
      await page.waitForFunction((reads) => window.whiskerwanderlux.run.reads.length > reads ||
                                 window.whiskerwanderlux.run.status !== null, reads);
      if (bytes === 'no\n') expected.push(ENDED);
      while (expected.at(-1) === '') expected.pop();
      await waitForScreen(page, expected.at(-1));
      assert.deepEqual(await screen(page), expected, JSON.stringify(taps));
      if (bytes === '500\n') {
        // The run kept in the tab holds what the taps typed: a reload shows the same screen.
        await page.reload();
        await page.waitForFunction(() => window.whiskerwanderlux?.run);
        await installScreenReader(page);
        await waitForScreen(page, COMMAND, {count: 3});
        assert.deepEqual(await screen(page), expected, 'after a reload');
      }
    }
    assert.ok(Buffer.from(await output(page)).equals(nativeOutput(1172, typed)));
    assert.deepEqual(problems, []);
  });

  test('offers first the keys that fit each kind of read', {timeout: 90_000}, async (t) => {
    if (skipUnless(t, 'touch')) return;
    const {page, problems} = await open(t, '?seed=71');
    const expect = async (last, group, keys) => {
      await waitForScreen(page, last);
      const {shown, groups} = await bar(page);
      assert.ok(shown, last);
      assert.equal(groups[0].name, group, last);
      assert.deepEqual(groups[0].keys, keys, last);
    };
    await expect(INSTRUCTIONS, 'Answers', ['y', 'n', 'Backspace', 'Enter']);
    await tap(page, 'y', 'Enter');
    await expect(MORE, 'Answers', ['Space, the next page', 'q, the rest', 'Backspace', 'Enter']);
    // Space shows the next page, and q the rest.
    const rows = (await screen(page)).length;
    await tap(page, 'Space, the next page');
    await page.waitForFunction((rows) => window.screenLines(window.whiskerwanderlux.terminal).length > rows, rows);
    await expect(MORE, 'Answers', ['Space, the next page', 'q, the rest', 'Backspace', 'Enter']);
    await tap(page, 'q, the rest');
    await expect(HIT_ANY_KEY, 'Answers', ['any key', 'Backspace', 'Enter']);
    await tap(page, 'any key');
    const commands = ['nav', 'srs', 'lrs', 'pha', 'tor', 'she', 'dam', 'com', 'xxx'];
    await expect(COMMAND, 'Commands', commands);
    await tap(page, 'she');
    await expect(SHIELDS, 'Numbers', [...'1234567890', 'decimal point', 'minus']);
    await tap(page, '1', 'Enter');
    await expect(COMMAND, 'Commands', commands);
    await tap(page, 'xxx');
    await expect(VOLUNTEER, 'Answers', ['yes, MEYAOU', 'no', 'Backspace', 'Enter']);
    // The volunteer's yes is the word that starts a new game.
    await tap(page, 'yes, MEYAOU');
    await waitForScreen(page, HIT_ANY_KEY, {count: 2});
    await tap(page, 'any key', 'xxx', 'no');
    await expect(ENDED, 'Answers', ['Backspace', 'Enter']);
    const seed = await page.evaluate(() => window.whiskerwanderlux.run.seed);
    await tap(page, 'Enter');
    await page.waitForFunction((seed) => window.whiskerwanderlux.run.seed !== seed, seed);
    await expect(INSTRUCTIONS, 'Answers', ['y', 'n', 'Backspace', 'Enter']);
    assert.deepEqual(problems, []);
  });

  test('offers Y and N at the repair order', {timeout: 60_000}, async (t) => {
    if (skipUnless(t, 'touch')) return;
    // A recorded game, up to the damage report that offers the repair while docked.
    const golden = join(root, 'tests/golden/deadline-docking-repair');
    const input = readFileSync(join(golden, 'input'));
    const seed = Number(readFileSync(join(golden, 'seed'), 'utf8'));
    const upToRepair = input.subarray(0, input.indexOf('\ndam\n') + 5);
    const {page, problems} = await open(t, `?seed=${seed}`);
    await waitForScreen(page, INSTRUCTIONS);
    await page.evaluate((bytes) => window.whiskerwanderlux.feed(new Uint8Array(bytes)), [...upToRepair]);
    await waitForScreen(page, REPAIR);
    const {groups} = await bar(page);
    assert.deepEqual(groups[0].keys, ['Y', 'N', 'Backspace', 'Enter']);
    const reads = await page.evaluate(() => window.whiskerwanderlux.run.reads.length);
    await tap(page, 'Y');
    await page.waitForFunction((reads) => window.whiskerwanderlux.run.reads.length > reads, reads);
    const typed = Buffer.concat([upToRepair, Buffer.from('Y')]);
    assert.ok(Buffer.from(await output(page)).equals(nativeOutput(seed, typed)));
    assert.deepEqual(problems, []);
  });

  test('has keys of 44 by 44 pixels at least, each named, that show when they are pressed', {timeout: 60_000}, async (t) => {
    if (skipUnless(t, 'touch')) return;
    const {page, problems} = await open(t, '?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    // In portrait; turned sideways, beside the terminal; on a smaller phone turned sideways, where
    // 80 columns would not fit beside the bar, below the terminal again.
    const turned = [[phone.viewport, false], [{width: 844, height: 390}, true], [{width: 640, height: 360}, false]];
    for (const [turns, [viewport, aside]] of turned.entries()) {
      await page.setViewportSize(viewport);
      await page.waitForFunction((aside) => document.body.classList.contains(aside ? 'keys-aside' : 'keys-below') &&
                                 window.whiskerwanderlux.terminal.cols >= (aside ? 80 : 1), aside);
      const sizes = await page.evaluate(() => [...document.querySelectorAll('#keys button, #keys-toggle')]
        .filter((key) => getComputedStyle(key).visibility !== 'hidden')
        .map((key) => ({key: key.textContent, width: key.getBoundingClientRect().width, height: key.getBoundingClientRect().height})));
      for (const size of sizes) assert.ok(size.width >= 44 && size.height >= 44, JSON.stringify(size));
      // Every key is named in the accessibility tree; the bar fits in the window and covers
      // none of the terminal's rows, the last of which holds the line being typed.
      const tree = await page.locator('#keys').ariaSnapshot();
      const named = tree.split('\n').filter((row) => /- button\b/.test(row));
      assert.ok(named.every((row) => /- button "[^"]+"/.test(row)), tree);
      for (const name of ['nav', 'xxx', '0', '9', 'decimal point', 'minus', 'Backspace', 'Enter']) {
        assert.ok(named.some((row) => row.includes(`"${name}"`)), `${name}: ${tree}`);
      }
      const rects = await page.evaluate(() => ({
        bar: document.getElementById('keys').getBoundingClientRect().toJSON(),
        terminal: document.querySelector('.xterm-screen').getBoundingClientRect().toJSON(),
        columns: window.whiskerwanderlux.terminal.cols,
      }));
      assert.ok(rects.bar.bottom <= viewport.height && rects.bar.right <= viewport.width, JSON.stringify(rects));
      if (aside) {
        assert.ok(rects.bar.left >= rects.terminal.right && rects.columns >= 80, `beside the terminal, which has 80 columns: ${JSON.stringify(rects)}`);
      } else {
        assert.ok(rects.bar.top >= rects.terminal.bottom, `below the terminal: ${JSON.stringify(rects)}`);
      }
      // Pressed, a key looks otherwise until it is let go.
      const cdp = await page.context().newCDPSession(page);
      const box = await button(page, 'n').boundingBox();
      const point = {x: box.x + box.width / 2, y: box.y + box.height / 2};
      const look = () => page.evaluate(() => getComputedStyle(document.querySelectorAll('#keys button')[1]).backgroundColor);
      const idle = await look();
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
      assert.notEqual(await look(), idle, 'pressed');
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      await page.waitForFunction((idle) => getComputedStyle(document.querySelectorAll('#keys button')[1]).backgroundColor === idle, idle);
      // The press typed the key, and left the focus where it was: on the terminal.
      await waitForScreen(page, INSTRUCTIONS + 'n'.repeat(turns + 1));
      assert.equal(await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
    }
    assert.deepEqual(problems, []);
  });

  test('hides for a hardware keyboard and for its own button; a touch or the button shows it', {timeout: 60_000}, async (t) => {
    if (skipUnless(t, 'touch')) return;
    const {page, problems} = await open(t, '?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    const toggle = page.locator('#keys-toggle');
    assert.ok((await bar(page)).shown);
    await page.keyboard.type('n');
    await page.waitForFunction(() => document.getElementById('keys').hidden);
    assert.equal(await toggle.textContent(), 'Show keys');
    await toggle.tap();
    assert.ok((await bar(page)).shown, 'its button shows it');
    await page.keyboard.type('o');
    await page.waitForFunction(() => document.getElementById('keys').hidden);
    await page.tap('#terminal');
    await page.waitForFunction(() => !document.getElementById('keys').hidden);
    // The soft keyboard's way in is still there: the tap focused the terminal.
    assert.equal(await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
    await toggle.tap();
    assert.ok(!(await bar(page)).shown);
    await page.tap('#terminal');
    assert.ok(!(await bar(page)).shown, 'a touch does not undo the choice');
    await page.reload();
    await page.waitForFunction(() => window.whiskerwanderlux?.run);
    assert.ok(!(await bar(page)).shown, 'the tab keeps the choice');
    assert.equal(await toggle.textContent(), 'Show keys');
    await toggle.tap();
    assert.ok((await bar(page)).shown);
    assert.deepEqual(problems, []);
  });

  test('shows at the first touch of a screen whose pointer is fine', {timeout: 60_000}, async (t) => {
    if (skipUnless(t, 'touch')) return;
    // A laptop's touch screen: the mouse is its pointer, and a touch comes in all the same.
    const {page, problems} = await open(t, '?seed=71', {viewport: {width: 1280, height: 800}});
    await waitForScreen(page, INSTRUCTIONS);
    assert.ok(!(await bar(page)).shown);
    assert.ok(await page.isHidden('#keys-toggle'));
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: 300, y: 300}]});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await page.waitForFunction(() => !document.getElementById('keys').hidden);
    assert.ok(await page.isVisible('#keys-toggle'));
    assert.deepEqual(problems, []);
  });
});

test('on a desktop without touch there is no bar, and the terminal has the whole window', {timeout: 60_000}, async (t) => {
  const {page, problems} = await open(t, '?seed=71', {viewport: {width: 1280, height: 800}});
  await waitForScreen(page, INSTRUCTIONS);
  await page.keyboard.type('n\n');
  await waitForScreen(page, HIT_ANY_KEY);
  const layout = await page.evaluate(() => ({
    bar: document.getElementById('keys').getClientRects().length,
    toggle: document.getElementById('keys-toggle').getClientRects().length,
    terminal: document.getElementById('terminal').getBoundingClientRect().toJSON(),
    header: document.querySelector('header').getBoundingClientRect().height,
  }));
  assert.deepEqual([layout.bar, layout.toggle], [0, 0], 'neither the bar nor its button takes room');
  const near = (figure, expected) => Math.abs(figure - expected) < 1;
  assert.ok(near(layout.terminal.width, 1280) && near(layout.terminal.bottom, 800) &&
            near(layout.terminal.top, layout.header), JSON.stringify(layout));
  assert.deepEqual(problems, []);
});
