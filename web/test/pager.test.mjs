// The more-prompt against a real terminal emulator (xterm.js without a browser): what the
// screen shows while the game writes more than it holds.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import headless from '@xterm/headless';

import {MORE, Pager} from '../site/input.js';

const encoder = new TextEncoder();

// A terminal of the given size with a pager writing to it; skip() says whether to show all.
function paged(columns, rows, skip = () => false) {
  const term = new headless.Terminal({cols: columns, rows, convertEol: true, allowProposedApi: true});
  const screen = {write: (text) => term.write(text), rows: () => term.rows, columns: () => term.cols};
  return {term, pager: new Pager(screen, skip)};
}

const shown = (term) => new Promise((done) => term.write('', done));

// The rows in the terminal's window, blanks at their ends dropped.
async function rowsShown(term) {
  await shown(term);
  const buffer = term.buffer.active;
  const rows = [];
  for (let i = 0; i < term.rows; i++) rows.push(buffer.getLine(buffer.viewportY + i).translateToString(true));
  return rows;
}

// Whether the game's next read has been let go: everything written is on the screen.
function reading(pager) {
  const read = {done: false};
  pager.whenShown(() => { read.done = true; });
  return read;
}

const numbered = (from, to) => Array.from({length: to - from + 1}, (_, i) => `line ${from + i}`);

describe('the more-prompt', () => {
  test('holds a screen at a time, each ending in the prompt, until the read', async () => {
    const {term, pager} = paged(40, 10);
    pager.write(numbered(1, 30).join('\n') + '\n\nCommand? ');
    const read = reading(pager);
    assert.deepEqual(await rowsShown(term), [...numbered(1, 9), MORE]);
    assert.ok(pager.holding && !read.done);
    pager.dismiss();
    assert.deepEqual(await rowsShown(term), [...numbered(10, 18), MORE]);
    pager.dismiss();
    assert.deepEqual(await rowsShown(term), [...numbered(19, 27), MORE]);
    assert.ok(!read.done);
    pager.dismiss();
    // The prompt is erased: the screen holds the game's text only.
    assert.deepEqual(await rowsShown(term), [...numbered(23, 30), '', 'Command? ']);
    assert.ok(read.done && !pager.holding);
  });

  test('is shown in reverse video, on the last row', async () => {
    const {term, pager} = paged(40, 5);
    pager.write(numbered(1, 6).join('\n'));
    await shown(term);
    const row = (n) => term.buffer.active.getLine(term.buffer.active.viewportY + n);
    assert.equal(row(4).translateToString(true), MORE);
    assert.ok(row(4).getCell(1).isInverse());
    pager.dismiss();
    assert.deepEqual(await rowsShown(term), numbered(2, 6));
    assert.ok(!row(3).getCell(0).isInverse(), 'what follows is not in reverse video');
  });

  test('counts a page afresh after each read', async () => {
    const {term, pager} = paged(40, 10);
    pager.write(numbered(1, 8).join('\n') + '\nCommand? ');
    assert.ok(reading(pager).done);
    term.write('srs\r\n');
    pager.write(numbered(9, 16).join('\n') + '\nCommand? ');
    assert.ok(reading(pager).done, 'nine rows since the read fit on ten');
    assert.ok(!pager.holding);
  });

  test('is skipped when keys are waiting, and the next page counts from there', async () => {
    let ahead = true;
    const {term, pager} = paged(40, 10, () => ahead);
    pager.write(numbered(1, 30).join('\n') + '\n');
    ahead = false;
    pager.write(numbered(31, 40).join('\n'));
    assert.ok(pager.holding, 'ten rows more do not fit');
    assert.deepEqual(await rowsShown(term), [...numbered(31, 39), MORE]);
  });

  test('follows a resize', async () => {
    const {term, pager} = paged(40, 10);
    pager.write(numbered(1, 40).join('\n'));
    await shown(term);
    term.resize(40, 15);
    pager.dismiss();
    const rows = await rowsShown(term);
    assert.deepEqual(rows.slice(-15), [...numbered(10, 23), MORE]);
  });
});

describe('the keys at the more-prompt', () => {
  test('the rest shows the rest of the output without stopping; the next output is paged again', async () => {
    const {term, pager} = paged(40, 10);
    pager.write(numbered(1, 40).join('\n') + '\nCommand? ');
    const read = reading(pager);
    pager.dismiss('rest');
    assert.ok(read.done && !pager.holding);
    assert.deepEqual((await rowsShown(term)).slice(-2), ['line 40', 'Command? ']);
    term.write('ins\r\n');
    pager.write(numbered(41, 60).join('\n'));
    assert.ok(pager.holding);
    assert.deepEqual(await rowsShown(term), [...numbered(41, 49), MORE]);
  });
});

describe('blank rows', () => {
  // Ten rows: the prompt stands where a row of text would leave the top.
  const cases = [
    ['blank rows above nine lines leave the top unseen', '\n\n\n' + numbered(1, 9).join('\n'), false],
    ['rows of blanks are blank', '   \n\t\n' + numbered(1, 9).join('\n'), false],
    ['a row with text is not', '\n.\n' + numbered(1, 9).join('\n'), true],
    ['blank rows between lines are kept on the screen', numbered(1, 4).join('\n') + '\n\n\n' + numbered(5, 9).join('\n'), true],
  ];
  for (const [name, text, stops] of cases) {
    test(name, async () => {
      const {term, pager} = paged(40, 10);
      pager.write(text);
      assert.equal(Boolean(pager.holding), stops);
      if (!stops) assert.deepEqual(await rowsShown(term), ['', ...numbered(1, 9)]);
    });
  }
});

describe('a reload at the more-prompt', () => {
  // The run's text, shown up to its first more-prompt; then the same text replayed, as a
  // reload does, in a terminal of `columns` x `rows`.
  async function reloaded(text, columns, rows) {
    const before = paged(40, 10);
    before.pager.write(text);
    const place = before.pager.place();
    assert.ok(place, 'a more-prompt stands');
    const after = paged(columns, rows);
    after.pager.begin(true, JSON.parse(JSON.stringify(place)));
    for (const chunk of text.match(/[^]{1,7}/g)) after.pager.write(chunk);
    return {before: await rowsShown(before.term), after: await rowsShown(after.term), pager: after.pager};
  }
  const lines = numbered(1, 30).join('\n') + '\nCommand? ';
  const long = ['x'.repeat(100), ...numbered(1, 20)].join('\n');

  test('at the same size holds back the same rows', async () => {
    for (const text of [lines, 'a\n' + long]) {
      const {before, after, pager} = await reloaded(text, 40, 10);
      assert.deepEqual(after, before);
      assert.ok(pager.holding);
    }
  });

  test('at another size counts from the first row not yet shown', async () => {
    const {after, pager} = await reloaded(lines, 40, 6);
    assert.deepEqual(after, [...numbered(10, 14), MORE]);
    pager.dismiss();
    const {after: taller} = await reloaded(lines, 40, 15);
    assert.deepEqual(taller, [...numbered(10, 23), MORE]);
  });

  test('replayed without a place shows everything at once', async () => {
    const {term, pager} = paged(40, 10);
    pager.begin(true);
    pager.write(lines);
    assert.ok(!pager.holding);
    pager.caughtUp();
    pager.write('\n' + numbered(31, 50).join('\n'));
    assert.ok(pager.holding, 'what comes after the replay is paged');
    assert.deepEqual((await rowsShown(term)).at(-1), MORE);
  });
});

describe('the rows a line takes', () => {
  // Ten rows: nine of the game's text fit before the prompt would be needed.
  const cases = [
    ['a short line', 20, 'abc', 1],
    ['a line exactly as wide as the screen', 20, 'a'.repeat(20), 1],
    ['a line one wider', 20, 'a'.repeat(21), 2],
    ['a line of three rows', 20, 'a'.repeat(45), 3],
    ['tabs to the next multiple of 8, the last at the right edge', 20, 'a\tb\tc\td', 1],
    ['a tab past the edge and a character after it', 20, 'a\tb\tc\tde', 2],
    ['a tab after ten characters moves to column 16', 20, 'abcdefghij\tklmn', 1],
    ['escape sequences take no cells', 20, '\x1b[31m' + 'a'.repeat(10) + '\x1b[0m\x1b[1m' + 'b'.repeat(10) + '\x1b[22m', 1],
    ['wide characters take two cells', 20, '日'.repeat(10), 1],
    ['a wide character that does not fit moves to the next row', 20, 'a' + '日'.repeat(10), 2],
    ['an empty line', 20, '', 1],
  ];
  // The line, then fillers up to `total` rows, then a prompt on the row after them.
  // The first row holds text, since blank rows at the top may scroll off unseen.
  const text = (line, rows, total) => ['x', line, ...Array(total - rows - 1).fill('x'), 'end'].join('\n');
  for (const [name, columns, line, rows] of cases) {
    for (const [how, write] of [['at once', (pager, t) => pager.write(t)],
                                ['a byte at a time', (pager, t) => encoder.encode(t).forEach((b) => pager.write(new Uint8Array([b])))]]) {
      test(`${name}: ${rows}, written ${how}`, async () => {
        const fits = paged(columns, 10);
        write(fits.pager, text(line, rows, 8));
        assert.ok(!fits.pager.holding, 'nine rows fit');
        assert.equal((await rowsShown(fits.term)).at(-2), 'end');
        const over = paged(columns, 10);
        write(over.pager, text(line, rows, 9));
        assert.ok(over.pager.holding, 'ten rows do not');
        assert.equal((await rowsShown(over.term)).at(-1), MORE.slice(0, columns));
      });
    }
  }
});
