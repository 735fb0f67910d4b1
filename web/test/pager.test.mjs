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
  const text = (line, rows, total) => [line, ...Array(total - rows).fill('x'), 'end'].join('\n');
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
