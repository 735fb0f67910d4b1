// The player's input against a real terminal emulator (xterm.js without a browser): what the
// game receives for the keys typed, and what the screen shows.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import headless from '@xterm/headless';

import {KEY, LINE, MAX_LINE, PlayerInput, cellWidth, splitKeys} from '../site/input.js';

const decoder = new TextDecoder();

// A terminal of the given width showing a prompt, and the player's input at it.
function terminal(columns, prompt = 'Command? ') {
  const term = new headless.Terminal({cols: columns, rows: 24, convertEol: true, allowProposedApi: true});
  term.write(prompt);
  const input = new PlayerInput({
    write: (text) => term.write(text),
    whenShown: (callback) => term.write('', () => callback(term.buffer.active.cursorX)),
    columns: () => term.cols,
  });
  return {term, input};
}

const shown = (term) => new Promise((done) => term.write('', done));

// One read: resolves to the text of the bytes the game was given.
function read(input, waiting = LINE, capacity = 1 << 12) {
  return new Promise((done) => input.wait(waiting, capacity, (bytes) => done(decoder.decode(bytes))));
}

// The screen's lines, each row that the terminal wrapped joined to the row it continues.
function screenLines(term) {
  const buffer = term.buffer.active;
  const lines = [];
  for (let i = 0; i < buffer.length; i++) {
    const row = buffer.getLine(i);
    const text = row.translateToString(true);
    if (row.isWrapped) lines[lines.length - 1] += text;
    else lines.push(text);
  }
  while (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
  return lines;
}

// Reads as the game reads a line: until its newline or the end of input.
async function readLine(input) {
  let line = '';
  for (;;) {
    const got = await read(input);
    line += got;
    if (got === '' || got.endsWith('\n')) return line;
  }
}

// Types the keys at a line read; gives the line the game got and the screen's last lines.
async function typeLine(keys, {columns = 80, prompt = 'Command? ', between} = {}) {
  const {term, input} = terminal(columns, prompt);
  const line = readLine(input);
  for (const key of keys) {
    input.type(key);
    if (between) await between(term, key);
  }
  const got = await line;
  await shown(term);
  return {got, lines: screenLines(term), term};
}

const LEFT = '\x1b[D', RIGHT = '\x1b[C', UP = '\x1b[A', DOWN = '\x1b[B';
const HOME = '\x1b[H', END = '\x1b[F', DELETE = '\x1b[3~', BACKSPACE = '\x7f';
const CTRL_U = '\x15', CTRL_D = '\x04', ENTER = '\r';

describe('a line read', () => {
  const cases = [
    ['typed as it is', ['s', 'r', 's', ENTER], 'srs'],
    ['Backspace', ['s', 'r', 'q', BACKSPACE, 's', ENTER], 'srs'],
    ['Left and an insertion', ['r', 's', LEFT, LEFT, 's', ENTER], 'srs'],
    ['Right after Left', ['s', 'r', LEFT, LEFT, RIGHT, RIGHT, 's', ENTER], 'srs'],
    ['Home and End', ['r', 's', HOME, 's', END, 'x', ENTER], 'srsx'],
    ['Home and End of other terminals', ['r', 's', '\x1bOH', 's', '\x1b[4~', 'x', ENTER], 'srsx'],
    ['Delete under the cursor', ['s', 'x', 'r', 's', HOME, RIGHT, DELETE, ENTER], 'srs'],
    ['Delete and Right at the end do nothing', ['s', 'r', 's', DELETE, RIGHT, ENTER], 'srs'],
    ['Backspace and Left at the start do nothing', ['s', HOME, BACKSPACE, LEFT, 'x', ENTER], 'xs'],
    ['Ctrl-U erases the line', ['a', 'b', 'c', LEFT, CTRL_U, 's', 'r', 's', ENTER], 'srs'],
    ['Ctrl-D in a line deletes under the cursor', ['s', 'r', 's', 'x', LEFT, CTRL_D, ENTER], 'srs'],
    ['other control keys and escapes do nothing',
     ['s', '\t', 'r', '\x03', '\x1b', '\x1bOP', '\x1bx', 's', ENTER], 'srs'],
    ['Enter in the middle sends the whole line', ['s', 'r', 's', HOME, ENTER], 'srs'],
    ['Ctrl-J is Enter too', ['4', '\n'], '4'],
    ['wide characters take two cells', ['日', '本', LEFT, 'x', ENTER], '日x本'],
  ];
  for (const [name, keys, line] of cases) {
    test(name, async () => {
      const {got, lines} = await typeLine(keys);
      assert.equal(got, line + '\n');
      assert.equal(lines.at(-1), 'Command? ' + line);
    });
  }

  test('keys pasted at once are typed', async () => {
    const {got, lines} = await typeLine(['rq' + BACKSPACE + 's' + LEFT + LEFT + 's\r']);
    assert.equal(got, 'srs\n');
    assert.equal(lines.at(-1), 'Command? srs');
  });

  test('Ctrl-D on an empty line is the end of input', async () => {
    const {got, lines} = await typeLine([CTRL_D]);
    assert.equal(got, '');
    assert.equal(lines.at(-1), 'Command? ');
  });

  test(`keeps ${MAX_LINE} bytes of a longer line, as the game does`, async () => {
    const {got} = await typeLine(['a'.repeat(MAX_LINE + 100) + ENTER]);
    assert.equal(got, 'a'.repeat(MAX_LINE) + '\n');
    const wide = await typeLine(['é'.repeat(MAX_LINE) + ENTER]); // two bytes each
    assert.equal(wide.got, 'é'.repeat(MAX_LINE / 2) + '\n');
  });

  test('a line longer than a read gives the rest to the next read', async () => {
    const {term, input} = terminal(80);
    const first = read(input, LINE, 10);
    input.type('0123456789abc\r');
    assert.equal(await first, '0123456789');
    assert.equal(await read(input, LINE, 10), 'abc\n');
    await shown(term);
  });
});

describe('a line wider than the screen', () => {
  // 20 columns: "Command? " takes 9, so the line wraps after 11 characters.
  const wrapped = (line) => ['Command? ' + line];

  test('edits across the wrap', async () => {
    const a = 'a'.repeat(25);
    const {got, lines} = await typeLine([a, HOME, 'Z', END, BACKSPACE, BACKSPACE, 'y', ENTER],
                                        {columns: 20});
    const line = 'Z' + 'a'.repeat(23) + 'y';
    assert.equal(got, line + '\n');
    assert.deepEqual(lines.slice(-1), wrapped(line));
  });

  test('moves left and right over the wrap', async () => {
    const keys = ['0123456789ab', LEFT, LEFT, 'X', RIGHT, RIGHT, 'Y', ENTER];
    const {got, lines} = await typeLine(keys, {columns: 20});
    assert.equal(got, '0123456789XabY\n');
    assert.deepEqual(lines.slice(-1), wrapped('0123456789XabY'));
  });

  test('ends exactly at the right edge, then edits', async () => {
    const keys = ['0123456789a', LEFT, 'X', END, 'b', HOME, DELETE, ENTER];
    const {got, lines} = await typeLine(keys, {columns: 20});
    assert.equal(got, '123456789Xab\n');
    assert.deepEqual(lines.slice(-1), wrapped('123456789Xab'));
  });

  test('shrinks to end at the right edge, then grows', async () => {
    const keys = ['0123456789ab', BACKSPACE, 'Z', ENTER];
    const {got, lines} = await typeLine(keys, {columns: 20});
    assert.equal(got, '0123456789aZ\n');
    assert.deepEqual(lines.slice(-1), wrapped('0123456789aZ'));
  });

  test('shrinks back to one row', async () => {
    const keys = ['0123456789abcdef', CTRL_U, 'srs', ENTER];
    const {got, lines} = await typeLine(keys, {columns: 20});
    assert.equal(got, 'srs\n');
    assert.deepEqual(lines.slice(-1), ['Command? srs']);
  });

  test('moves a wide character that does not fit to the next row', async () => {
    const keys = ['abcdefghij', '日', 'k', LEFT, LEFT, BACKSPACE, 'X', ENTER];
    const {got, lines} = await typeLine(keys, {columns: 20});
    assert.equal(got, 'abcdefghiX日k\n');
    assert.deepEqual(lines.slice(-1), wrapped('abcdefghiX日k'));
  });

  test('follows the screen when it is resized', async () => {
    const keys = ['0123456789abcdefghij', HOME, 'Z', END, 'y', ENTER];
    const resize = async (term, key) => {
      if (key === HOME) {
        await shown(term);
        term.resize(30, 24);
      }
    };
    const {got, lines} = await typeLine(keys, {columns: 20, between: resize});
    assert.equal(got, 'Z0123456789abcdefghijy\n');
    assert.deepEqual(lines.slice(-1), ['Command? Z0123456789abcdefghijy']);
  });

  test('starts on the next row after a prompt that fills its row', async () => {
    const {got, lines} = await typeLine(['ab', LEFT, 'x', ENTER],
                                        {columns: 20, prompt: '12345678901234567890'});
    assert.equal(got, 'axb\n');
    assert.equal(lines.at(-1), '12345678901234567890axb');
  });
});

describe('the cells of a character', () => {
  test('are as many as the terminal gives it', async () => {
    const term = new headless.Terminal({cols: 20, rows: 2, allowProposedApi: true});
    const characters = ['a', '~', 'é', 'ß', 'Ж', 'ש', '\u0301', '\u200b', '\u00ad', '日', '가', 'Ａ', 'ｱ',
                        '\u3000', '😺', '\u{20000}'];
    for (const ch of characters) {
      await new Promise((done) => term.write('\x1b[H\x1b[2Ka' + ch, done));
      assert.equal(cellWidth(ch), term.buffer.active.cursorX - 1, `U+${ch.codePointAt(0).toString(16)}`);
    }
  });
});

describe("a run's history", () => {
  test('Up and Down recall the earlier lines, and keep the line being typed', async () => {
    const {term, input} = terminal(80);
    for (const line of ['srs', 'lrs', 'lrs', '']) {
      const got = read(input);
      input.type(line + ENTER);
      assert.equal(await got, line + '\n');
      term.write('Command? ');
    }
    const steps = [
      ['dr', 'dr'], [UP, 'lrs'], [UP, 'srs'], [UP, 'srs'], [DOWN, 'lrs'], [DOWN, 'dr'],
      [DOWN, 'dr'], [UP, 'lrs'],
    ];
    const got = read(input);
    for (const [key, line] of steps) {
      input.type(key);
      await shown(term);
      assert.equal(screenLines(term).at(-1), 'Command? ' + line, `after ${JSON.stringify(key)}`);
    }
    input.type(BACKSPACE + 'x' + ENTER);
    assert.equal(await got, 'lrx\n');
  });
});

describe('a key read', () => {
  const cases = [
    ['a letter', 'x', 'x', 'x'],
    ['Enter', '\r', '\n', ''],
    ['an arrow: its first byte, shown as a terminal shows it', UP, '\x1b', '^[[A'],
    ['a character of two bytes: its first byte', 'é', '\xc3', 'é'],
    ['Backspace', BACKSPACE, '\x7f', '^?'],
  ];
  for (const [name, key, byte, echo] of cases) {
    test(name, async () => {
      const {term, input} = terminal(80, 'Hit any key to accept command. ');
      const got = new Promise((done) => input.wait(KEY, 1 << 12, done));
      input.type(key);
      assert.deepEqual([...(await got)], [...Buffer.from(byte, 'latin1')]);
      term.write('after');
      await shown(term);
      assert.deepEqual(screenLines(term).slice(-2), ['Hit any key to accept command. ' + echo, 'after']);
    });
  }

  test('Ctrl-D is the end of input; Ctrl-C is no answer', async () => {
    const {input} = terminal(80);
    const first = read(input, KEY);
    input.type('\x03y');
    assert.equal(await first, 'y');
    const second = read(input, KEY);
    input.type(CTRL_D);
    assert.equal(await second, '');
  });
});

describe('keys typed ahead', () => {
  test('wait for the reads that take them, each as its read takes keys', async () => {
    const {term, input} = terminal(80, 'Do you need instructions (y/n): ');
    input.type('n\r\rsrs\r');
    assert.equal(await read(input, LINE), 'n\n');
    term.write('Hit any key to accept command. ');
    assert.equal(await read(input, KEY), '\n');
    term.write('Command? ');
    assert.equal(await read(input, LINE), 'srs\n');
    await shown(term);
    assert.deepEqual(screenLines(term), [
      'Do you need instructions (y/n): n', 'Hit any key to accept command. ', 'Command? srs']);
  });
});

describe('bytes fed below the editor', () => {
  test('are read as from a pipe, whatever the read, and then end', async () => {
    const {term, input} = terminal(80);
    input.feed('y\nsrs\r\n');
    assert.equal(await read(input, KEY, 4), 'y\nsr');
    assert.equal(await read(input, LINE), 's\r\n');
    input.endInput();
    assert.equal(await read(input, LINE), '');
    assert.equal(await read(input, KEY), '');
    await shown(term);
    assert.deepEqual(screenLines(term), ['Command? '], 'nothing is echoed');
  });
});

describe('splitting what the terminal sends into keys', () => {
  const cases = [
    ['abc', ['a', 'b', 'c']],
    ['\x1b[A\x1b[3~x', ['\x1b[A', '\x1b[3~', 'x']],
    ['\x1bOH\x1bx\x1b', ['\x1bOH', '\x1bx', '\x1b']],
    ['\x1b[1;5C', ['\x1b[1;5C']],
    ['é😺\r', ['é', '😺', '\r']],
  ];
  for (const [data, keys] of cases) {
    test(JSON.stringify(data), () => assert.deepEqual(splitKeys(data), keys));
  }
});
