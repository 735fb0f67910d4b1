// The line editor's prompts against a real terminal emulator (xterm.js without a browser): a
// history for each prompt, Tab at the command prompt, keys that mean nothing, and reads that
// end exactly where a read's room does.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import headless from '@xterm/headless';

import {KEY, LINE, PlayerInput, historyName, setCommands} from '../site/input.js';

// The words the game offers, as its command table lists them.
setCommands(['nav', 'srs', 'lrs', 'pha', 'tor', 'she', 'dam', 'com', 'nvh', 'ins', 'xxx']);

const decoder = new TextDecoder();
const UP = '\x1b[A', DOWN = '\x1b[B', LEFT = '\x1b[D', HOME = '\x1b[H', ENTER = '\r', CTRL_D = '\x04';

// A terminal and the player's input at it, and a game that reads a line at a prompt.
function setUp(columns = 80) {
  const term = new headless.Terminal({cols: columns, rows: 24, convertEol: true, allowProposedApi: true});
  const input = new PlayerInput({
    write: (text) => term.write(text),
    whenShown: (callback) => term.write('', () => callback(term.buffer.active.cursorX)),
    columns: () => term.cols,
  });
  const read = (prompt, waiting = LINE, capacity = 1 << 12) => {
    term.write(prompt);
    return new Promise((done) => input.wait(waiting, capacity, (bytes) => done(decoder.decode(bytes)), prompt));
  };
  return {term, input, read};
}

const shown = (term) => new Promise((done) => term.write('', done));

async function lastRows(term, count = 1) {
  await shown(term);
  const buffer = term.buffer.active;
  const rows = [];
  for (let i = 0; i <= buffer.baseY + buffer.cursorY; i++) rows.push(buffer.getLine(i).translateToString(true));
  return rows.slice(-count);
}

// Answers each [prompt, line] in turn, as typed.
async function answer(session, answers) {
  for (const [prompt, line] of answers) {
    const got = session.read(prompt);
    session.input.type(line + ENTER);
    assert.equal(await got, line + '\n');
  }
}

// What a line read shows after the keys, before Enter.
async function lineAfter(session, prompt, keys) {
  const got = session.read(prompt);
  for (const key of keys) session.input.type(key);
  const [row] = await lastRows(session.term);
  session.input.type('\x15' + ENTER);
  await got;
  return row;
}

describe('a history for each prompt', () => {
  const COMMAND = 'Command? ', SHIELDS = 'Input number of units to shields: ';
  test('Up at a prompt recalls only what was typed at it', async () => {
    const session = setUp();
    await answer(session, [[COMMAND, 'she'], [SHIELDS, '300'], [COMMAND, 'srs'], [SHIELDS, '1500']]);
    assert.equal(await lineAfter(session, COMMAND, [UP]), COMMAND + 'srs');
    assert.equal(await lineAfter(session, COMMAND, [UP, UP]), COMMAND + 'she');
    assert.equal(await lineAfter(session, COMMAND, [UP, UP, UP]), COMMAND + 'she', 'no older line');
    assert.equal(await lineAfter(session, SHIELDS, [UP, UP]), SHIELDS + '300');
    assert.equal(await lineAfter(session, SHIELDS, [UP, DOWN]), SHIELDS);
  });

  test('a prompt with other numbers in it is the same prompt', async () => {
    const session = setUp();
    await answer(session, [['Warp Factor (0-8): ', '0.3'], ['Course (0-9): ', '7']]);
    assert.equal(await lineAfter(session, 'Warp Factor (0-0.2): ', [UP]), 'Warp Factor (0-0.2): 0.3');
  });

  const unrecalled = ['Do you need instructions (y/n): ',
                      "If there is a volunteer, let him step forward and   enter 'MEYAOU': "];
  for (const prompt of unrecalled) {
    test(`the answer to "${prompt.trim()}" is not recalled`, async () => {
      const session = setUp();
      await answer(session, [[prompt, 'yes'], [COMMAND, 'srs']]);
      assert.equal(await lineAfter(session, prompt, [UP]), prompt);
      assert.equal(await lineAfter(session, COMMAND, [UP, UP]), COMMAND + 'srs');
      assert.equal(historyName(prompt), null);
    });
  }
});

describe('Tab at the command prompt', () => {
  const COMMAND = 'Command? ';
  const cases = [
    ['a unique beginning completes', 'na', 'nav'],
    ['a whole word stays', 'srs', 'srs'],
    ['a word shared by none does nothing', 'q', 'q'],
    ['the hidden ration is never offered', 'tu', 'tu'],
    ['one letter of a single word', 'x', 'xxx'],
  ];
  for (const [name, typed, line] of cases) {
    test(name, async () => {
      const session = setUp();
      const got = session.read(COMMAND);
      session.input.type(typed + '\t' + ENTER);
      assert.equal(await got, line + '\n');
      assert.deepEqual(await lastRows(session.term, 3), [COMMAND + line, ''], 'no list is shown');
    });
  }

  test('several that fit are shown, and the prompt and the line are drawn again', async () => {
    const session = setUp();
    const got = session.read(COMMAND);
    session.input.type('n\t');
    assert.deepEqual(await lastRows(session.term, 3), [COMMAND + 'n', 'nav  nvh', COMMAND + 'n']);
    session.input.type('v\t' + ENTER);
    assert.equal(await got, 'nvh\n');
    assert.deepEqual(await lastRows(session.term, 2), [COMMAND + 'nvh', '']);
  });

  test('completes only at the command prompt, and only a line begun', async () => {
    const session = setUp();
    let got = session.read(COMMAND);
    await shown(session.term);
    assert.equal(session.input.completes(), false, 'an empty line leaves Tab to the page');
    session.input.type('s');
    assert.equal(session.input.completes(), true);
    session.input.type(ENTER);
    await got;
    got = session.read('Course (0-9): ');
    await shown(session.term);
    session.input.type('n');
    assert.equal(session.input.completes(), false);
    session.input.type('\t' + ENTER);
    assert.equal(await got, 'n\n');
  });
});

describe('keys that mean nothing in a line', () => {
  const keys = {
    F1: '\x1bOP', F5: '\x1b[15~', F12: '\x1b[24~', 'Shift-F5': '\x1b[15;2~', PageUp: '\x1b[5~',
    PageDown: '\x1b[6~', Insert: '\x1b[2~', 'Ctrl-Left': '\x1b[1;5D', 'Alt-x': '\x1bx', Escape: '\x1b',
  };
  for (const [name, key] of Object.entries(keys)) {
    test(`${name} inserts nothing`, async () => {
      const session = setUp();
      const got = session.read('Command? ');
      session.input.type('s');
      session.input.type(key);
      session.input.type('rs' + ENTER);
      assert.equal(await got, 'srs\n');
      assert.deepEqual((await lastRows(session.term, 2))[0], 'Command? srs');
    });
  }
});

describe('an answer exactly the size of a read', () => {
  // The read's room is four bytes: "abc" and its newline fill it.
  const ways = {
    'a line typed': (input) => input.type('abc' + ENTER),
    'a paste': (input) => input.type('abc\r'),
    'a chunk fed': (input) => input.feed('abc\n'),
  };
  for (const [name, give] of Object.entries(ways)) {
    test(`${name} leaves the next read waiting`, async () => {
      const session = setUp();
      const first = session.read('Command? ', LINE, 4);
      give(session.input);
      assert.equal(await first, 'abc\n');
      for (const waiting of [LINE, KEY]) {
        let answered = false;
        const next = session.read('', waiting, 4).then((got) => { answered = true; return got; });
        await shown(session.term);
        await new Promise((done) => setTimeout(done, 20));
        assert.equal(answered, false, 'no end of input');
        session.input.type('x' + (waiting === LINE ? ENTER : ''));
        assert.equal(await next, waiting === LINE ? 'x\n' : 'x');
      }
    });
  }
});

describe('Ctrl-D with text on the line', () => {
  const places = [['at its start', [HOME]], ['inside it', [LEFT, LEFT]], ['at its end', []]];
  for (const [name, moves] of places) {
    test(`never ends the input, the cursor ${name}`, async () => {
      const session = setUp();
      const got = session.read('Command? ');
      session.input.type('srsx');
      for (const key of moves) session.input.type(key);
      session.input.type(CTRL_D + CTRL_D);
      session.input.type(ENTER);
      const line = await got;
      assert.notEqual(line, '');
      assert.ok(line.endsWith('\n'));
    });
  }
});
