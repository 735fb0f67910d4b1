// The page as a player meets it: long texts a screen at a time, the keys of the line editor,
// a reload that goes on with the run, phones, pasting, and how each run ends.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {
  decode, installScreenReader, launch, nativeOutput, screen, serveSite, skipUnless, waitForScreen,
} from './support.mjs';
import {
  COMMAND, ENDED, HIT_ANY_KEY, INPUT_ENDED, INSTRUCTIONS, MORE, VOLUNTEER, answer, command, line,
  open as openWith, record, window_,
} from './player.mjs';

let browser, server;
before(async () => {
  [browser, server] = await Promise.all([launch(), serveSite()]);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const open = (query, options, how) => openWith(browser, server, query, options, how);

describe('the more-prompt', () => {
  test('holds the instructions a screen at a time, and the game reads none of its keys', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    await page.keyboard.type('y');
    await page.keyboard.press('Enter');
    let screens = 0;
    for (;;) {
      await page.waitForFunction(([more, hit]) => {
        const lines = window.screenLines(window.whiskerwanderlux.terminal);
        return lines.at(-1).trim() === more || lines.at(-1) === hit.trimEnd();
      }, [MORE, HIT_ANY_KEY]);
      const {rows} = await window_(page);
      if (rows.at(-1).trim() !== MORE) break;
      screens++;
      await (screens % 2 ? page.keyboard.type(' ') : page.keyboard.press('Enter'));
    }
    assert.ok(screens >= 3, `${screens} screens`);
    // What the game wrote is the program's, and the screen holds it as it came, every row.
    const {output, reads} = await record(page);
    const expected = nativeOutput(71, 'y\n');
    assert.ok(Buffer.from(output).equals(expected));
    assert.deepEqual(reads.map((read) => read.waiting), ['line', 'key']);
    const native = decode(expected).replace(INSTRUCTIONS, INSTRUCTIONS + 'y\n').split('\n').map((row) => row.trimEnd());
    assert.deepEqual(await screen(page), native.slice(-(await screen(page)).length));
    await answer(page, ['x'], COMMAND);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('ends the run at Ctrl-D, as any read does; Ctrl-C dismisses nothing', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('y'), MORE);
    await page.keyboard.press('Control+c');
    await page.evaluate(() => new Promise((done) => setTimeout(done, 100)));
    assert.equal((await screen(page)).at(-1), MORE);
    await page.keyboard.press('Control+d');
    await waitForScreen(page, INPUT_ENDED);
    const {output, status} = await record(page);
    assert.equal(status, 0);
    assert.ok(Buffer.from(output).equals(nativeOutput(71, 'y\n')));
    assert.ok(!(await screen(page)).includes(MORE), 'the rest is shown without a pause');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('is skipped for a paste, which plays through, and for a reload', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    await page.evaluate(() => window.whiskerwanderlux.terminal.paste('y\n\nins\nsrs\n'));
    await waitForScreen(page, COMMAND, {count: 3});
    const before = await screen(page);
    assert.ok(!before.includes(MORE));
    await page.reload();
    await page.waitForFunction(() => window.whiskerwanderlux?.run);
    await installScreenReader(page);
    await waitForScreen(page, COMMAND, {count: 3});
    assert.deepEqual(await screen(page), before);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('colour', () => {
  // The contrast of two colours, as the guidelines for web content define it.
  const luminance = (hex) => {
    const [r, g, b] = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16) / 255)
      .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const contrast = (a, b) => {
    const [dark, light] = [luminance(a), luminance(b)].sort((x, y) => x - y);
    return (light + 0.05) / (dark + 0.05);
  };

  // A seed and commands whose last scan shows the condition, and the tokens it shows.
  const scans = [
    [71, [], 'DOCKED', ['<*>', '>!<', '+K+', '*']],
    [5, [], '*RED*', ['<*>', '+K+']],
    [1, [], 'GREEN', ['<*>', '*']],
    [1, [['she', '2800'], ['srs']], 'YELLOW', ['<*>', '*']],
  ];
  for (const [seed, commands, condition, tokens] of scans) {
    test(`${condition}: the scan in colour, legibly, and the game's bytes plain`, {timeout: 60_000}, async () => {
      await coloursOf(seed, commands, [condition, ...tokens]);
    });
  }

  async function coloursOf(seed, commands, tokens) {
    const {page, context, problems} = await open(`?seed=${seed}`);
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('n'), HIT_ANY_KEY);
    await answer(page, ['x'], COMMAND);
    for (const lines of commands) await command(page, ...lines);
    // Each cell of the scan that is not in the default colours: its text, and the colours
    // it is drawn in, as the terminal's theme gives them.
    const cells = await page.evaluate(() => {
      const {terminal} = window.whiskerwanderlux;
      const theme = terminal.options.theme;
      const names = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];
      const palette = [...names, ...names.map((name) => 'bright' + name[0].toUpperCase() + name.slice(1))]
        .map((name) => theme[name]);
      const buffer = terminal.buffer.active;
      const found = [];
      for (let y = 0; y < buffer.length; y++) {
        const row = buffer.getLine(y);
        for (let x = 0; x < terminal.cols; x++) {
          const cell = row.getCell(x);
          if (cell.isFgDefault() && cell.isBgDefault()) continue;
          let fg = cell.isFgDefault() ? theme.foreground : palette[cell.getFgColor() + (cell.isBold() && cell.getFgColor() < 8 ? 8 : 0)];
          let bg = cell.isBgDefault() ? theme.background : palette[cell.getBgColor()];
          if (cell.isInverse()) [fg, bg] = [bg, fg];
          found.push({row: y, text: cell.getChars(), fg, bg});
        }
      }
      return found;
    });
    const words = [];
    for (const cell of cells) {
      const last = words.at(-1);
      if (last && last.row === cell.row && last.fg === cell.fg && last.bg === cell.bg) last.text += cell.text;
      else words.push({...cell});
    }
    const coloured = words.map((word) => word.text.trim()).filter((text) => text !== '');
    for (const token of tokens) assert.ok(coloured.includes(token), token);
    assert.ok(!coloured.some((text) => /kittydate|Condition|Command/.test(text)), 'nothing else is coloured');
    for (const word of words) {
      assert.ok(contrast(word.fg, word.bg) >= 4.5, `${word.text}: ${word.fg} on ${word.bg}`);
    }
    assert.ok(!(await record(page)).output.includes(0x1b), 'no escape in what the game wrote');
    assert.deepEqual(problems, []);
    await context.close();
  }
});

describe('the line editor', () => {
  test('a history for each prompt, Tab, and keys that insert nothing', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('n'), HIT_ANY_KEY);
    await answer(page, ['Enter'], COMMAND);
    await answer(page, line('she'), 'Input number of units to shields:');
    await answer(page, line('300'), COMMAND, 2);
    await answer(page, ['ArrowUp'], COMMAND + 'she');
    await page.keyboard.press('Control+u');
    for (const key of ['n', 'a', 'F5', 'PageUp', 'PageDown', 'Insert', 'F1', 'Tab']) {
      await (key.length === 1 ? page.keyboard.type(key) : page.keyboard.press(key));
    }
    await waitForScreen(page, COMMAND + 'nav');
    await answer(page, ['Enter'], 'Course (0-9):');
    assert.equal(await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
    await answer(page, ['ArrowUp'], 'Course (0-9):', 1);
    await answer(page, line('1'), 'Warp Factor (0-8):');
    await answer(page, line('0.1'), COMMAND, 3);
    // On an empty line, Tab leaves the terminal for the page.
    await page.keyboard.press('Tab');
    assert.notEqual(await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
    const typed = 'n\n\nshe\n300\nnav\n1\n0.1\n';
    assert.ok(Buffer.from((await record(page)).output).equals(nativeOutput(71, typed)));
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('Tab offers the game\'s commands, never the hidden one', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('n'), HIT_ANY_KEY);
    await answer(page, ['x'], COMMAND);
    await answer(page, ['t', 'Tab'], COMMAND + 'tor');
    await page.keyboard.press('Control+u');
    await answer(page, ['n', 'Tab'], COMMAND + 'n');
    assert.deepEqual((await screen(page)).slice(-3), [COMMAND + 'n', 'nav  nvh', COMMAND + 'n']);
    await page.keyboard.press('Control+u');
    await answer(page, ['t', 'u', 'Tab'], COMMAND + 'tu');
    assert.equal(await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('Ctrl-D with text on the line ends nothing, wherever the cursor stands', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('n'), HIT_ANY_KEY);
    await answer(page, ['Enter'], COMMAND);
    for (const move of ['Home', 'ArrowLeft', 'End']) {
      await page.keyboard.type('srs');
      await page.keyboard.press(move);
      await page.keyboard.press('Control+d');
      await page.keyboard.press('Control+u');
    }
    await page.keyboard.type('lrs');
    await page.keyboard.press('End');
    await page.keyboard.press('Control+d');
    await answer(page, ['Enter'], COMMAND, 2);
    assert.equal((await record(page)).status, null);
    assert.ok((await screen(page)).includes('Command? lrs'));
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('Ctrl-V pastes, and text that comes without keys is typed', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('n'), HIT_ANY_KEY);
    await answer(page, ['Enter'], COMMAND);
    await page.evaluate(() => navigator.clipboard.writeText('srs\n'));
    await answer(page, ['Control+v'], COMMAND, 2);
    assert.ok((await screen(page)).includes('Command? srs'));
    // Dictation and the like: an input event with no key.
    await page.evaluate(() => {
      const textarea = document.querySelector('.xterm-helper-textarea');
      textarea.dispatchEvent(new InputEvent('input', {inputType: 'insertText', data: 'lrs\ndam\n', bubbles: true}));
    });
    await waitForScreen(page, COMMAND, {count: 4});
    const lines = await screen(page);
    assert.ok(lines.includes('Command? lrs') && lines.includes('Command? dam'));
    assert.ok(Buffer.from((await record(page)).output).equals(nativeOutput(71, 'n\n\nsrs\nlrs\ndam\n')));
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('an answer the size of a read', () => {
  const READ = 4096; // bytes the game's page console reads at once
  test('a fed chunk or a paste of exactly a read leaves the next read waiting', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    // "n", a key, and a command of blanks: the command list.
    const chunk = 'n\n ' + ' '.repeat(READ - 4) + '\n';
    await page.evaluate((chunk) => window.whiskerwanderlux.feed(chunk), chunk);
    await waitForScreen(page, COMMAND, {count: 1});
    await page.evaluate(() => new Promise((done) => setTimeout(done, 200)));
    let run = await record(page);
    assert.equal(run.status, null, 'no end of input');
    assert.equal(run.reads.at(-1).waiting, 'line');
    const pasted = 'a'.repeat(READ - 1) + '\n';
    await page.evaluate((text) => window.whiskerwanderlux.terminal.paste(text), pasted);
    await waitForScreen(page, COMMAND, {count: 2});
    await page.evaluate(() => new Promise((done) => setTimeout(done, 200)));
    run = await record(page);
    assert.equal(run.status, null, 'no end of input');
    await answer(page, line('srs'), COMMAND, 3);
    assert.ok(Buffer.from(run.output).equals(nativeOutput(71, chunk + pasted)));
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('a reload', () => {
  const commands = [['srs'], ['lrs'], ['nav', '7', '0.3'], ['com', '2'], ['dam'], ['she', '200'],
                    ['lrs'], ['com', '0'], ['srs'], ['pha', '100']];
  test('after ten commands shows the screen as it was, and the game goes on', {timeout: 90_000}, async () => {
    const {page, context, problems, asked} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('n'), HIT_ANY_KEY);
    await answer(page, ['x'], COMMAND);
    for (const lines of commands) await command(page, ...lines);
    await page.keyboard.type('sr');
    await waitForScreen(page, COMMAND + 'sr', {text: COMMAND, count: commands.length + 1});
    const before = await window_(page);
    await page.reload();
    assert.deepEqual(asked, ['beforeunload'], 'leaving a game under way asks');
    await page.waitForFunction(() => window.whiskerwanderlux?.run);
    await installScreenReader(page);
    await waitForScreen(page, COMMAND + 'sr', {text: COMMAND, count: commands.length + 1});
    const after = await window_(page);
    assert.deepEqual(after, before, 'the same rows and cursor, and the line being typed');
    assert.ok(await page.isHidden('#notice'));
    await command(page, 's');
    const typed = 'n\nx' + commands.map((lines) => lines.map((text) => text + '\n').join('')).join('') + 'srs\n';
    assert.ok(Buffer.from((await record(page)).output).equals(nativeOutput(71, typed)));
    // Up recalls what was typed before the reload.
    await answer(page, ['ArrowUp'], COMMAND + 'srs');
    await answer(page, ['ArrowUp'], COMMAND + 'pha');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('after the end shows the ending; Enter starts a run that the address names', {timeout: 60_000}, async () => {
    const {page, context, problems, asked} = await open();
    await waitForScreen(page, INSTRUCTIONS);
    const drawn = await page.evaluate(() => window.whiskerwanderlux.run.seed);
    assert.equal(new URL(page.url()).search, `?seed=${drawn}`, 'the address names the run');
    // A galaxy known to end at the volunteer's question.
    const seed = 71;
    await page.goto(`${server.url}?seed=${seed}`);
    await page.waitForFunction(() => window.whiskerwanderlux?.run);
    await installScreenReader(page);
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('n'), HIT_ANY_KEY);
    await answer(page, ['x'], COMMAND);
    await command(page, 'srs');
    await answer(page, line('xxx'), VOLUNTEER.trimEnd());
    await answer(page, line('no'), ENDED);
    const ended = await screen(page);
    await page.reload();
    assert.deepEqual(asked, [], 'an ended game is left without a question');
    await page.waitForFunction(() => window.whiskerwanderlux?.run);
    await installScreenReader(page);
    await waitForScreen(page, ENDED);
    assert.deepEqual(await screen(page), ended);
    await page.keyboard.press('Enter');
    await page.waitForFunction((seed) => window.whiskerwanderlux.run.seed !== seed, seed);
    const next = await page.evaluate(() => window.whiskerwanderlux.run.seed);
    await page.waitForFunction((next) => location.search === `?seed=${next}`, next);
    assert.equal(await page.getAttribute('#replay', 'href'), `?seed=${next}`);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('of a run kept by another version of the game says so and links its galaxy; one that plays otherwise says so', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('n'), HIT_ANY_KEY);
    await answer(page, ['x'], COMMAND);
    await command(page, 'srs');
    const kept = (change) => page.evaluate((change) => {
      const key = Object.keys(sessionStorage).find((name) => name.startsWith('whiskerwanderlux'));
      const run = JSON.parse(sessionStorage.getItem(key));
      if (change === 'version') run.version += '+';
      else run.hash ^= 1;
      sessionStorage.setItem(key, JSON.stringify(run));
    }, change);
    await kept('hash');
    await page.reload();
    await page.waitForFunction(() => window.whiskerwanderlux?.run);
    await installScreenReader(page);
    await waitForScreen(page, COMMAND, {count: 2});
    assert.match(await page.textContent('#notice'), /^This game could not be restored as it was/);
    await kept('version');
    await page.reload();
    await page.waitForFunction(() => window.whiskerwanderlux?.run?.reads.length === 1);
    await installScreenReader(page);
    await waitForScreen(page, INSTRUCTIONS);
    assert.equal(await page.textContent('#notice .text'),
                 'The game was updated since this run was saved, so the run cannot go on. Play galaxy 71 from its start');
    assert.equal(await page.getAttribute('#notice a', 'href'), '?seed=71');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the replay link and New game start afresh', {timeout: 60_000}, async () => {
    const {page, context, problems, asked} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    await answer(page, line('n'), HIT_ANY_KEY);
    await answer(page, ['x'], COMMAND);
    await command(page, 'srs');
    await page.click('#replay');
    await page.waitForFunction(() => window.whiskerwanderlux?.run?.reads.length === 1);
    await installScreenReader(page);
    await waitForScreen(page, INSTRUCTIONS);
    assert.equal(await page.evaluate(() => window.whiskerwanderlux.run.seed), 71);
    assert.ok(!(await screen(page)).some((row) => row.startsWith('Command?')), 'a fresh run');
    await answer(page, line('n'), HIT_ANY_KEY);
    await page.click('#new-game');
    await page.waitForFunction(() => {
      const run = window.whiskerwanderlux?.run;
      return run && run.seed !== 71 && location.search === `?seed=${run.seed}`;
    });
    await installScreenReader(page);
    await waitForScreen(page, INSTRUCTIONS);
    assert.equal((await screen(page)).filter((row) => row.startsWith(INSTRUCTIONS.trimEnd())).length, 1);
    assert.deepEqual(asked, ['beforeunload', 'beforeunload']);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the replay link is named for what it replays', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71');
    await waitForScreen(page, INSTRUCTIONS);
    assert.equal(await page.textContent('#replay'), 'Replay this galaxy');
    await answer(page, line('n'), HIT_ANY_KEY);
    await answer(page, ['x'], COMMAND);
    await answer(page, line('xxx'), VOLUNTEER.trimEnd());
    await answer(page, line('MEYAOU'), HIT_ANY_KEY, 2);
    assert.equal(await page.textContent('#replay'), 'Replay this run from its first galaxy');
    assert.equal(await page.getAttribute('#replay', 'href'), '?seed=71');
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('the seed in the address', () => {
  test('is plain decimal digits, or the notice says it is not a seed', {timeout: 60_000}, async () => {
    for (const asked of ['1e3', '0x10', '1.5', '12abc', '12 ', '+12']) {
      const {page, context, problems} = await open(`?seed=${encodeURIComponent(asked)}`);
      await waitForScreen(page, INSTRUCTIONS);
      assert.ok((await page.textContent('#notice')).startsWith(`“${asked}” is not a seed`), asked);
      const seed = await page.evaluate(() => window.whiskerwanderlux.run.seed);
      assert.equal(new URL(page.url()).search, `?seed=${seed}`, 'the address names the seed drawn');
      assert.deepEqual(problems, []);
      await context.close();
    }
  });
});

describe('Back', () => {
  test('leaves the page: the seed replaces the address, it adds no step to the history', {timeout: 60_000}, async (t) => {
    if (skipUnless(t, 'going back')) return;
    const {page, context, problems} = await open('?seed=5');
    await page.goto(server.url);
    await page.waitForFunction(() => window.whiskerwanderlux?.run);
    await installScreenReader(page);
    await waitForScreen(page, INSTRUCTIONS);
    const seed = await page.evaluate(() => window.whiskerwanderlux.run.seed);
    assert.equal(new URL(page.url()).search, `?seed=${seed}`);
    await page.evaluate(() => history.back());
    await page.waitForURL(server.url + '?seed=5');
    // Leaving a page may cut short the browser's own request for its icon.
    assert.deepEqual(problems.filter((problem) => !/^request failed: .*favicon/.test(problem)), []);
    await context.close();
  });
});

describe('the end of a run', () => {
  // The screen's last rows: the game's last row, the rows between, and the note.
  const endings = [
    ['Ctrl-D at a line read', [...line('n'), 'Enter', 'Control+d'], [COMMAND.trimEnd(), '', INPUT_ENDED]],
    ['Ctrl-D at a key read', [...line('n'), 'Control+d'], [HIT_ANY_KEY.trimEnd(), '', INPUT_ENDED]],
    // The game writes a newline of its own after the volunteer's answer.
    ['an answer to the volunteer question', [...line('n'), 'Enter', ...line('xxx'), ...line('no')],
     [VOLUNTEER + 'no', '', '', ENDED]],
  ];
  for (const [name, keys, rows] of endings) {
    test(name, {timeout: 60_000}, async () => {
      const {page, context, problems} = await open('?seed=71');
      await waitForScreen(page, INSTRUCTIONS);
      for (const key of keys) await (key.length === 1 ? page.keyboard.type(key) : page.keyboard.press(key));
      await waitForScreen(page, rows.at(-1));
      const {rows: shown} = await window_(page);
      while (shown.at(-1) === '') shown.pop();
      assert.deepEqual(shown.slice(-rows.length).map((row) => row.trimEnd()), rows.map((row) => row.trimEnd()));
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  test('input fed to its end, in the middle of a line and after one', {timeout: 60_000}, async () => {
    for (const [fed, rows] of [['n\n\nsr', [COMMAND.trimEnd(), '', INPUT_ENDED]], ['n\n', [HIT_ANY_KEY.trimEnd(), '', INPUT_ENDED]]]) {
      const {page, context, problems} = await open('?seed=71');
      await waitForScreen(page, INSTRUCTIONS);
      await page.evaluate((fed) => {
        window.whiskerwanderlux.feed(fed);
        window.whiskerwanderlux.endInput();
      }, fed);
      await waitForScreen(page, INPUT_ENDED);
      const lines = await screen(page);
      assert.deepEqual(lines.slice(-rows.length), rows, JSON.stringify(fed));
      assert.deepEqual(problems, []);
      await context.close();
    }
  });
});

describe('a phone', () => {
  const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

  // Only a phone's width in portrait matters here, so this runs without touch, in either browser.
  test('in portrait: a readable font, and the scans and the record unwrapped', {timeout: 60_000}, async () => {
    const {page, context, problems} = await open('?seed=71', {viewport: phone.viewport, deviceScaleFactor: 3});
    await waitForScreen(page, INSTRUCTIONS);
    const size = await page.evaluate(() => ({
      font: window.whiskerwanderlux.terminal.options.fontSize,
      right: document.querySelector('.xterm-screen').getBoundingClientRect().right,
      page: document.documentElement.scrollWidth,
      window: window.innerWidth,
    }));
    assert.ok(size.font >= 10, JSON.stringify(size));
    assert.ok(size.right <= size.window && size.page <= size.window, JSON.stringify(size));
    await page.evaluate(() => window.whiskerwanderlux.terminal.paste('n\n\nsrs\nlrs\ncom\n0\n'));
    await waitForScreen(page, COMMAND, {count: 4});
    const wrapped = await page.evaluate(() => {
      const buffer = window.whiskerwanderlux.terminal.buffer.active;
      const rows = [];
      for (let i = 0; i < buffer.length; i++) if (buffer.getLine(i).isWrapped) rows.push(buffer.getLine(i - 1).translateToString(true));
      return rows;
    });
    // What wraps is the text; no row of a scan or of the record does.
    assert.deepEqual(wrapped.filter((row) => /[|]|-{5}|Stardate|Condition|Quadrant/.test(row)), []);
    const lines = await screen(page);
    for (const row of ['Long Range Scan for Quadrant 5, 4', 'Computer Record of Galaxy for Quadrant 5,4']) {
      assert.ok(lines.some((line) => line.trim() === row), row);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('a swipe scrolls the scrollback, and it glides on', {timeout: 60_000}, async (t) => {
    if (skipUnless(t, 'touch')) return;
    const {page, context, problems} = await open('?seed=71', phone);
    await waitForScreen(page, INSTRUCTIONS);
    await page.evaluate(() => window.whiskerwanderlux.terminal.paste('y\n\n'));
    await waitForScreen(page, COMMAND);
    const top = () => page.evaluate(() => window.whiskerwanderlux.terminal.buffer.active.viewportY);
    const bottom = await top();
    assert.ok(bottom > 50, 'there is scrollback');
    const cdp = await page.context().newCDPSession(page);
    const touch = (type, y) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: y === null ? [] : [{x: 200, y}]});
    await touch('touchStart', 200);
    for (let y = 220; y <= 500; y += 20) await touch('touchMove', y);
    await touch('touchEnd', null);
    const lifted = await top();
    assert.ok(lifted < bottom, `a swipe down scrolls back: ${lifted} < ${bottom}`);
    await page.evaluate(() => new Promise((done) => setTimeout(done, 300)));
    assert.ok(await top() < lifted, 'it glides on after the finger leaves');
    assert.deepEqual(problems, []);
    await context.close();
  });
});
