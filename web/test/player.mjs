// A player at the page, shared by the browser tests that play: the game's prompts and the
// page's notes, and the keys a player presses.
import {installScreenReader, openPage, screen, waitForScreen} from './support.mjs';

export const INSTRUCTIONS = 'Do you need instructions (y/n): ';
export const HIT_ANY_KEY = 'Hit any key to accept command. ';
export const COMMAND = 'Command? ';
export const VOLUNTEER = "If there is a volunteer, let him step forward and   enter 'MEYAOU': ";
export const ENDED = '[The game has ended. Press Enter to play again.]';
export const INPUT_ENDED = '[The input has ended. Press Enter to go on with this game.]';
export const MORE = '-- more: Space next page, q the rest --';

// The page at the server's address and `query`, in a context of its own; `started` as for
// openPage().
export async function open(browser, server, query = '', options = {}, {started = true} = {}) {
  const opened = await openPage(browser, server.url + query, options, {started});
  if (started) await installScreenReader(opened.page);
  // Leaving a game under way asks; the tests say yes, and note that they were asked.
  opened.asked = [];
  opened.page.on('dialog', (dialog) => {
    opened.asked.push(dialog.type());
    dialog.accept();
  });
  return opened;
}

// Presses the keys (a character, or a key's name) and waits for the prompt asked next.
export async function answer(page, keys, next, count = 1) {
  for (const key of keys) {
    if (key.length === 1) await page.keyboard.type(key);
    else await page.keyboard.press(key);
  }
  await waitForScreen(page, next, {count});
}

export const line = (text) => [...text, 'Enter'];
const commandCount = async (page) => (await screen(page)).filter((row) => row.startsWith('Command?')).length;

// Types a command and its answers, each at its prompt, and waits for the next command prompt,
// with a key at each more-prompt on the way.
export async function command(page, ...lines) {
  const count = await commandCount(page);
  for (const text of lines) {
    for (const key of line(text)) await (key.length === 1 ? page.keyboard.type(key) : page.keyboard.press(key));
  }
  for (;;) {
    await page.waitForFunction(([more, count]) => {
      const lines = window.screenLines(window.whiskerwanderlux.terminal);
      return lines.at(-1) === more || (lines.at(-1) === 'Command?' &&
        lines.filter((line) => line.startsWith('Command?')).length >= count);
    }, [MORE, count + 1]);
    if ((await screen(page)).at(-1) !== MORE) return;
    await page.keyboard.type(' ');
  }
}

export const record = (page) => page.evaluate(() => {
  const {run} = window.whiskerwanderlux;
  return {output: Array.from(run.output()), reads: run.reads, status: run.status, seed: run.seed};
});

// The terminal's rows in its window, and where its cursor stands.
export const window_ = (page) => page.evaluate(() => new Promise((done) => {
  const {terminal} = window.whiskerwanderlux;
  terminal.write('', () => {
    const buffer = terminal.buffer.active;
    const rows = [];
    for (let i = 0; i < terminal.rows; i++) rows.push(buffer.getLine(buffer.viewportY + i).translateToString(true));
    done({rows, cursor: [buffer.cursorX, buffer.cursorY]});
  });
}));
