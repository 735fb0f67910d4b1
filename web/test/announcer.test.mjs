// What a screen reader hears: the browser's accessibility tree, read as a screen reader reads
// it, holds every line the game wrote and each prompt, however much came between two reads.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {KEPT_LINES} from '../site/announcer.js';
import {
  decode, installScreenReader, launch, nativeOutput, openPage, serveSite, skipUnless, waitForScreen,
} from './support.mjs';

const INSTRUCTIONS = 'Do you need instructions (y/n): ';
const HIT_ANY_KEY = 'Hit any key to accept command. ';

let browser, server;
before(async () => {
  [browser, server] = await Promise.all([launch(), serveSite()]);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// The accessibility tree as Chromium gives it to screen readers: the texts of every live
// region, in order, and the names of the nodes that are not in one.
async function accessibilityTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const texts = (node) => (node.role?.value === 'StaticText' ? [node.name.value] :
    (node.childIds ?? []).flatMap((id) => (byId.has(id) ? texts(byId.get(id)) : [])));
  const live = nodes.filter((node) => !node.ignored &&
    node.properties?.some((property) => property.name === 'live' && property.value.value !== 'off'));
  return {
    regions: live.map((node) => ({role: node.role?.value, lines: texts(node)})),
    names: nodes.filter((node) => !node.ignored).map((node) => node.name?.value ?? ''),
  };
}

// The lines a screen reader reads of the native program's output:
// its lines that hold text, each with its runs of blanks read as one, as the tree gives them.
const readLines = (output) => decode(output).split('\n').map((line) => line.replace(/\s+/g, ' ').trim())
  .filter(Boolean);

// Opens the page at seed 71, its screen readable, and declines the instructions.
async function openAtTheOrders(t) {
  const opened = await openPage(browser, `${server.url}?seed=71`);
  t.after(() => opened.context.close());
  await installScreenReader(opened.page);
  await waitForScreen(opened.page, INSTRUCTIONS);
  await opened.page.keyboard.type('n\n');
  await waitForScreen(opened.page, HIT_ANY_KEY);
  return opened;
}

describe('a screen reader', () => {
  test('hears the whole of the orders and the prompt after them, once each', {timeout: 60_000}, async (t) => {
    if (skipUnless(t, 'accessibility tree')) return;
    const {page, problems} = await openAtTheOrders(t);
    const {regions, names} = await accessibilityTree(page);
    // The game's log holds every line written, the prompts among them, and not the keys
    // typed; the only other live regions are the seed's, above the terminal, and the one that
    // tells of a shared result, silent until then.
    assert.deepEqual(regions.map((region) => region.role).sort(), ['log', 'status', 'status']);
    assert.deepEqual(regions.filter((region) => region.role === 'status').map((region) => region.lines),
                     [['71'], []]);
    const {lines} = regions.find((region) => region.role === 'log');
    const native = nativeOutput(71, 'n\n');
    assert.deepEqual(lines, readLines(native));
    assert.ok(decode(native).split('\n').length > 20, 'more rows than the emulator would announce');
    assert.ok(lines.includes('Do you need instructions (y/n):'));
    assert.ok(lines.some((line) => /^on kittydate \d+\. This gives you \d+ days\. There are$/.test(line)));
    assert.equal(lines.at(-1), 'Hit any key to accept command.');
    assert.ok(!names.some((name) => name.includes('Too much output')));
    assert.deepEqual(problems, []);
  });

  test('hears a long game fed at once, its last lines kept', {timeout: 60_000}, async (t) => {
    if (skipUnless(t, 'accessibility tree')) return;
    const {page, context} = await openPage(browser, `${server.url}?seed=71`);
    t.after(() => context.close());
    await page.evaluate((input) => {
      window.whiskerwanderlux.feed(new TextEncoder().encode(input));
      window.whiskerwanderlux.endInput();
    }, `y\n\n${'srs\n'.repeat(10)}xxx\nMEYAOU\n`.repeat(3));
    await page.evaluate(() => window.whiskerwanderlux.run.finished);
    // The game's lines, each prompt its own line, then the note that the run has ended.
    const output = decode(await page.evaluate(() => Array.from(window.whiskerwanderlux.run.output())));
    const {lines} = (await accessibilityTree(page)).regions.find((region) => region.role === 'log');
    const expected = [...readLines(Buffer.from(output, 'latin1')), '[The input has ended. Press Enter to go on with this game.]'];
    assert.ok(expected.length > KEPT_LINES, `${expected.length} lines`);
    assert.deepEqual(lines, expected.slice(-KEPT_LINES));
  });

  test('hears, after a reload, the prompt the game waits at, not again what it has heard', {timeout: 60_000}, async (t) => {
    if (skipUnless(t, 'accessibility tree')) return;
    const {page, problems} = await openAtTheOrders(t);
    await page.keyboard.type('x');
    await waitForScreen(page, 'Command? ');
    await page.keyboard.type('lrs\n');
    await waitForScreen(page, 'Command? ', {count: 2});
    page.on('dialog', (dialog) => dialog.accept());
    await page.reload();
    await page.waitForFunction(() => window.whiskerwanderlux?.run);
    await installScreenReader(page);
    await waitForScreen(page, 'Command? ', {count: 2});
    const {lines} = (await accessibilityTree(page)).regions.find((region) => region.role === 'log');
    assert.deepEqual(lines, ['Command?']);
    await page.keyboard.type('srs\n');
    await waitForScreen(page, 'Command? ', {count: 3});
    const heard = (await accessibilityTree(page)).regions.find((region) => region.role === 'log').lines;
    assert.equal(heard[0], 'Command?');
    assert.ok(heard.some((line) => /Dogstars Remaining \d+$/.test(line)), `the scan after it is heard: ${heard}`);
    assert.equal(heard.at(-1), 'Command?');
    assert.deepEqual(problems, []);
  });
});
