// The page: the game's own program, compiled to WebAssembly (game.js, game.wasm), runs in a
// terminal. Each run is one run of the program with a seed of its own; when it ends, Enter
// starts the next one.
import {Terminal} from './xterm.mjs';
import {FitAddon} from './addon-fit.mjs';
import createGame from './game.js';
import {LINE, PlayerInput} from './input.js';
import {parseSeed, randomSeed} from './seed.js';
import {Announcer, silenceTerminal} from './announcer.js';

const FULL_WIDTH = 80; // columns kept on the screen: the game's widest line is 79 characters
const LARGEST_FONT = 16;
const SMALLEST_FONT = 4;
const ENDED = '\x1b[1m[The game has ended. Press Enter to play again.]\x1b[22m\r\n';

const container = document.getElementById('terminal');
const terminal = new Terminal({
  convertEol: true,
  cursorBlink: true,
  screenReaderMode: true,
  fontFamily: '"DejaVu Sans Mono", Menlo, Consolas, "Liberation Mono", monospace',
  fontSize: LARGEST_FONT,
  theme: {background: '#10161c', foreground: '#d8dee4', cursor: '#e8b04a',
          selectionBackground: '#3d5466'},
});
const fit = new FitAddon();
terminal.loadAddon(fit);
// Tab leaves the terminal for the page's links; with a selection, Ctrl-C copies it.
terminal.attachCustomKeyEventHandler((event) => {
  if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) return false;
  if (event.ctrlKey && event.key.toLowerCase() === 'c' && terminal.hasSelection()) return false;
  return true;
});
terminal.open(container);
silenceTerminal(container);
const announcer = new Announcer(document.getElementById('announcer'));

// The font is as large as it may be while 80 columns fit across the window.
function refit() {
  let size = LARGEST_FONT;
  for (;;) {
    terminal.options.fontSize = size;
    const proposed = fit.proposeDimensions();
    if (!proposed || proposed.cols >= FULL_WIDTH || size === SMALLEST_FONT) break;
    size = Math.max(SMALLEST_FONT, Math.min(size - 0.25, Math.floor(size * proposed.cols / FULL_WIDTH * 4) / 4));
  }
  const proposed = fit.proposeDimensions();
  if (proposed) terminal.resize(Math.max(proposed.cols, FULL_WIDTH), Math.max(proposed.rows, 1));
}
refit();
// The terminal refits whenever its room changes: the window resized or turned, or a notice
// shown above it.
let refitting = false;
new ResizeObserver(() => {
  if (refitting) return;
  refitting = true;
  requestAnimationFrame(() => {
    refitting = false;
    refit();
  });
}).observe(container);
// A tap anywhere on the terminal focuses it, which brings up a touch screen's keyboard.
container.addEventListener('click', () => terminal.focus());

// The terminal as the player's input sees it.
const screen = {
  write: (text) => terminal.write(text),
  whenShown: (callback) => terminal.write('', () => callback(terminal.buffer.active.cursorX)),
  columns: () => terminal.cols,
};

const seedShown = document.getElementById('seed');
const replay = document.getElementById('replay');
const notice = document.getElementById('notice');

function showSeed(seed) {
  seedShown.textContent = String(seed);
  replay.href = `?seed=${seed}`;
}

// The first run plays the galaxy that the address names, if it names a seed.
function firstSeed() {
  const asked = new URLSearchParams(location.search).get('seed');
  if (asked === null) return randomSeed();
  const seed = parseSeed(asked);
  if (seed !== null) return seed;
  notice.textContent = `“${asked}” is not a seed (a whole number from 0 to 4294967295): ` +
    'this galaxy’s seed was drawn at random.';
  notice.hidden = false;
  return randomSeed();
}

let game = null;      // the program, loaded once
let run = null;       // the run in progress, or the last one
let input = null;     // the input of the run in progress; null between runs
let firstRead = true;

const encoder = new TextEncoder();

// Runs the program's main with the given arguments; resolves to its exit status once it has
// returned, after any number of reads.
async function callMain(args) {
  const argv = ['whiskerwanderlux', ...args];
  const strings = argv.map((text) => {
    const bytes = encoder.encode(text + '\0');
    const at = game._malloc(bytes.length);
    game.HEAPU8.set(bytes, at);
    return at;
  });
  const table = game._malloc(4 * (argv.length + 1));
  [...strings, 0].forEach((at, i) => { game.HEAP32[(table >> 2) + i] = at; });
  try {
    return await game.ccall('main', 'number', ['number', 'number'], [argv.length, table],
                            {async: true});
  } finally {
    strings.forEach((at) => game._free(at));
    game._free(table);
  }
}

async function play(seed) {
  let finish;
  run = {seed, chunks: [], written: 0, reads: [], status: null,
         finished: new Promise((resolve) => { finish = resolve; })};
  showSeed(seed);
  input = new PlayerInput(screen);
  const status = await callMain(['--seed', String(seed)]);
  input = null;
  run.status = status;
  screen.whenShown((column) => {
    terminal.write((column > 0 ? '\r\n' : '') + '\r\n' + ENDED);
    announcer.write(encoder.encode(ENDED));
    terminal.write('', () => finish(status));
  });
}

function failed(message) {
  input = null;
  const note = `\r\n\x1b[1m[The game has stopped: ${message}. Reload the page to play again.]\x1b[22m\r\n`;
  terminal.write(note);
  announcer.write(encoder.encode(note));
}

terminal.onData((data) => {
  if (input !== null) input.type(data);
  else if (game !== null && run !== null && run.status !== null && /[\r\n]/.test(data)) {
    play(randomSeed());
  }
});

createGame({
  pageWrite(bytes) {
    announcer.write(bytes);
    run.chunks.push(bytes);
    run.written += bytes.length;
    terminal.write(bytes);
  },
  pageRead(waiting, capacity, give) {
    const kind = waiting === LINE ? 'line' : 'key';
    run.reads.push({waiting: kind, after: run.written});
    scripting.onWait?.(kind);
    announcer.turn();
    if (firstRead && waiting === LINE) {
      firstRead = false;
      // The moment the instructions question is on the screen, for the page's benchmark.
      screen.whenShown(() => requestAnimationFrame(() => performance.mark('instructions-question')));
    }
    input.wait(waiting, capacity, give);
  },
  // A game that cannot be loaded is reported by failure.js, in words for the player.
  onAbort: () => {
    if (game !== null) failed('the game stopped unexpectedly');
  },
}).then((loaded) => {
  game = loaded;
  terminal.focus();
  play(firstSeed());
}, () => window.whiskerwanderluxFailed?.());
if (!window.whiskerwanderluxFailed) {
  const message = document.getElementById('failure');
  message.textContent = 'failure.js could not be loaded: the game plays, but a file of the site ' +
    'that failed to load would not be reported. If you host this page, serve every file of the site.';
  message.hidden = false;
}

// The page's interface for scripts (its tests use it): the terminal; the run in progress or
// the last one, with its seed, its exit status once it has ended, the bytes it wrote and the
// times it waited for input (for a line or a key, after how many bytes written); the game's
// standard input below the line editor; and onWait, which a script may set to be called
// whenever the game waits.
const scripting = window.whiskerwanderlux = {
  onWait: null,
  terminal,
  get run() {
    return run && {seed: run.seed, status: run.status, finished: run.finished, reads: run.reads,
                   output: () => concatenate(run.chunks)};
  },
  feed: (bytes) => input.feed(bytes),
  endInput: () => input.endInput(),
};

function concatenate(chunks) {
  const all = new Uint8Array(chunks.reduce((size, chunk) => size + chunk.length, 0));
  let at = 0;
  for (const chunk of chunks) {
    all.set(chunk, at);
    at += chunk.length;
  }
  return all;
}
