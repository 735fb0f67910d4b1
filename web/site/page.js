// The page: the game's own program, compiled to WebAssembly (game.js, game.wasm), runs in a
// terminal. Each run is one run of the program with a seed of its own; when it ends, Enter
// starts the next one.
import {Terminal} from './xterm.mjs';
import {FitAddon} from './addon-fit.mjs';
import createGame from './game.js';
import {LINE, Pager, PlayerInput, setCommands, splitKeys} from './input.js';
import {parseSeed, randomSeed} from './seed.js';
import {HASH_START, forget, hashBytes, save, saved} from './session.js';
import {leaveTerminal, routeStrayKeys} from './focus.js';
import {scrollByTouch} from './touch.js';
import {Announcer, silenceTerminal} from './announcer.js';
import {KeyBar} from './keybar.js';
import {ShareButton, linkToday, shareText} from './share.js';

// The messages for the player when something keeps the page from working (failure.js).
const failure = window.whiskerwanderluxFailure;

const FULL_WIDTH = 80; // columns the font shrinks for: the game's widest line is 79 characters
const LARGEST_FONT = 16;
const SMALLEST_FONT = 10; // below it a phone's text is too small to read: fewer columns fit
const FONT_FAMILY = '"DejaVu Sans Mono", Menlo, Consolas, "Liberation Mono", monospace';
const ENDED = '\x1b[1m[The game has ended. Press Enter to play again.]\x1b[22m\r\n';
// After Ctrl-D the run can go on from the read where the input ended.
const INPUT_ENDED = '\x1b[1m[The input has ended. Press Enter to go on with this game.]\x1b[22m\r\n';

const container = document.getElementById('terminal');
const terminal = new Terminal({
  convertEol: true,
  cursorBlink: true,
  screenReaderMode: true,
  fontFamily: FONT_FAMILY,
  fontSize: LARGEST_FONT,
  // The scan's colours (its tokens bold, in the bright ones): each has a contrast of at least
  // 4.5 to 1 with what it is drawn on.
  theme: {background: '#10161c', foreground: '#d8dee4', cursor: '#e8b04a',
          selectionBackground: '#3d5466', black: '#10161c', red: '#b3261e', green: '#5fc46a',
          yellow: '#e8b04a', blue: '#1f5fae', brightRed: '#ff7b72', brightGreen: '#7ee787',
          brightYellow: '#f2cc60', brightMagenta: '#e39cf7', brightWhite: '#ffffff'},
});
const fit = new FitAddon();
terminal.loadAddon(fit);
// Tab completes a command begun, and otherwise leaves the terminal for the page's controls; with
// a selection, Ctrl-C copies it; Ctrl-V and Cmd-V paste, as Ctrl-Shift-V does. Every other key,
// Ctrl-D among them, is the terminal's, which cancels the browser's own use of it.
terminal.attachCustomKeyEventHandler((event) => {
  const key = event.key.toLowerCase();
  if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) {
    if (!event.shiftKey && input?.completes() === true) return true;
    if (event.type === 'keydown') leaveTerminal(event);
    return false;
  }
  if (event.ctrlKey && key === 'c' && terminal.hasSelection()) return false;
  if ((event.ctrlKey || event.metaKey) && !event.altKey && key === 'v') return false;
  return true;
});
terminal.open(container);
scrollByTouch(container, terminal);
// On a touch screen, the game's keys beside the terminal: a tap types as the keys would.
const keys = new KeyBar(document.querySelector('header'), container, (text) => terminal.input(text),
                        {columns: FULL_WIDTH, font: SMALLEST_FONT, family: FONT_FAMILY});
// Text that comes without keys (dictation, an emoji or handwriting panel) is typed as a paste
// is; the terminal takes such text itself only outside its screen reader mode.
terminal.textarea.addEventListener('input', (event) => {
  if (!terminal.options.screenReaderMode || event.isComposing || keyHeld) return;
  if (!/^insert(Text|ReplacementText)$/.test(event.inputType) || !event.data) return;
  terminal.paste(event.data);
});
let keyHeld = false; // a key is down: what it inserts is the terminal's
terminal.textarea.addEventListener('keydown', (event) => { keyHeld = event.keyCode !== 229; });
terminal.textarea.addEventListener('keyup', () => { keyHeld = false; });
silenceTerminal(container);
const announcer = new Announcer(document.getElementById('announcer'));

// The font is as large as it may be while 80 columns fit across the window, and no smaller
// than a phone's text can be read: a narrow screen in portrait shows fewer columns.
function refit() {
  let size = LARGEST_FONT;
  for (;;) {
    terminal.options.fontSize = size;
    const proposed = fit.proposeDimensions();
    if (!proposed || proposed.cols >= FULL_WIDTH || size === SMALLEST_FONT) break;
    size = Math.max(SMALLEST_FONT, Math.min(size - 0.25, Math.floor(size * proposed.cols / FULL_WIDTH * 4) / 4));
  }
  const proposed = fit.proposeDimensions();
  if (proposed) terminal.resize(Math.max(proposed.cols, 1), Math.max(proposed.rows, 1));
  narrow.hidden = terminal.cols >= FULL_WIDTH || narrow.dataset.dismissed === 'yes';
}
// While the terminal is narrower than the game's lines, one line above it says so.
const narrow = document.getElementById('narrow');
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
let waitsAt = null; // the read the game waits at, for the bar; a more-prompt comes before it
const followRead = () => keys.follow(pager.holding ? {kind: 'more'} : waitsAt);

// The terminal as the player's input and the pager see it.
const screen = {
  write: (text) => terminal.write(text),
  whenShown: (callback) => terminal.write('', () => callback(terminal.buffer.active.cursorX)),
  columns: () => terminal.cols,
  rows: () => terminal.rows,
};
const pager = new Pager(screen, () => input === null || input.ahead(), () => keep());

const seedShown = document.getElementById('seed');
const replay = document.getElementById('replay');
const notice = document.getElementById('notice');
const goOnChoice = document.getElementById('go-on-choice');
const GAME_STARTS = 'Hit any key to accept command. '; // the prompt after each game's orders
const today = document.getElementById('today');
linkToday(today);
const share = new ShareButton(document.getElementById('share'), document.getElementById('share-line'),
                              document.getElementById('shared'));

// The address names the run's seed, replaced rather than added to the tab's history, so that a
// reload goes on with the run and Back leaves the page.
function showSeed(seed) {
  seedShown.textContent = String(seed);
  replay.href = `?seed=${seed}`;
  replay.textContent = 'Replay this galaxy';
  history.replaceState(null, '', `?seed=${seed}`);
}

// A notice above the terminal, with a link after it if one is given.
function say(text, link = null) {
  const shown = notice.querySelector('.text');
  shown.textContent = text;
  if (link) {
    const anchor = document.createElement('a');
    anchor.href = link.href;
    anchor.textContent = link.text;
    shown.append(' ', anchor);
  }
  notice.hidden = false;
}

// The first run plays the galaxy that the address names, if it names a seed.
function firstSeed() {
  const asked = new URLSearchParams(location.search).get('seed');
  if (asked === null || asked === '') return randomSeed();
  const seed = parseSeed(asked);
  if (seed !== null) return seed;
  say(`“${asked}” is not a seed (a whole number from 0 to 4294967295): ` +
      'this galaxy’s seed was drawn at random.');
  return randomSeed();
}

let game = null;      // the program, loaded once
let run = null;       // the run in progress, or the last one
let input = null;     // the input of the run in progress; null between runs
let firstRead = true;

const encoder = new TextEncoder();
const latin1 = new TextDecoder('latin1');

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

// A run of the program; `kept`, a run saved in this tab with the same seed, is replayed first:
// its answers, then the more-prompt where it stood and the line that was being typed.
async function play(seed, kept = null) {
  let finish;
  run = {seed, chunks: [], written: 0, hash: HASH_START, reads: [], status: null, answers: [],
         line: '', games: 0, replay: kept ? [...kept.answers] : [], kept, typing: null,
         retype: kept?.typing ?? null, atRead: {written: 0, hash: HASH_START},
         finished: new Promise((resolve) => { finish = resolve; })};
  showSeed(seed);
  goOnChoice.hidden = true;
  share.reset();
  announcer.quiet = kept !== null;
  pager.begin(kept !== null, kept?.more ?? null);
  input = new PlayerInput(screen, (typing) => {
    run.typing = typing;
    keep();
  });
  keep();
  const status = await callMain(['--seed', String(seed)]);
  input = null;
  run.status = status;
  waitsAt = {kind: 'ended'};
  followRead();
  replayed();
  keep();
  const note = inputEnded() ? INPUT_ENDED : ENDED;
  pager.whenShown(() => screen.whenShown((column) => {
    terminal.write((column > 0 ? '\r\n' : '') + '\r\n' + note);
    announcer.write(encoder.encode(note));
    goOnChoice.hidden = note !== INPUT_ENDED;
    terminal.write('', () => finish(status));
  }));
}

// The run is saved as it stands: at every read, at every more-prompt and at every change of the
// line being typed; not while a reload replays it.
function keep() {
  if (run !== null && run.kept === null) save(run, run.status === null ? pager.place() : null, run.typing);
}

// Whether the run ended at the end of the input (Ctrl-D) rather than by an ending of the game's.
function inputEnded() {
  return run.status !== null && run.answers.at(-1)?.bytes.length === 0;
}

// After the end of the input the same game goes on: its answers but the end are replayed, and
// it waits at the read where the input ended.
function goOn() {
  const {seed, answers, atRead} = run;
  terminal.reset();
  play(seed, {answers: answers.slice(0, -1), written: atRead.written, hash: atRead.hash});
}

// A read during a replay takes the answer it took before, shown as it was typed.
function replayAnswer(waiting, prompt, answer) {
  const {bytes, echo} = run.replay.shift();
  terminal.write(echo);
  if (waiting === LINE) input.remember(prompt, echo.replace(/\r\n$/, ''));
  answer(bytes, echo);
}

// Once a replay has caught up, what the game wrote must be what it wrote before.
function replayed() {
  const {kept} = run;
  if (kept === null || run.replay.length > 0) return;
  run.kept = null;
  pager.caughtUp();
  announcer.quiet = false;
  if (kept.written !== run.written || kept.hash !== run.hash) {
    say('This game could not be restored as it was: the same answers led elsewhere.');
  }
}

// A game is under way from its first answer to its end; leaving it asks first.
let leaving = false; // the replay link followed: the run kept in the tab is not replayed
addEventListener('beforeunload', (event) => {
  if (run === null || run.status !== null || run.answers.length === 0) return;
  event.preventDefault();
});
addEventListener('pagehide', () => {
  if (leaving) forget();
});
for (const link of [replay, today]) link.addEventListener('click', () => { leaving = true; });
document.getElementById('new-game').addEventListener('click', () => location.assign(location.pathname));
document.getElementById('go-on').addEventListener('click', () => {
  if (run !== null && inputEnded()) goOn();
  terminal.focus();
});

function failed(message) {
  input = null;
  const note = `\r\n\x1b[1m[The game has stopped: ${message}. Reload the page to play again.]\x1b[22m\r\n`;
  terminal.write(note);
  announcer.write(encoder.encode(note));
}

// What the player types: at a more-prompt, its keys; then the game's reads; after the end of a
// run, Enter goes on with it after Ctrl-D and starts a fresh one otherwise.
function typed(data) {
  leaving = false;
  if (pager.holding) {
    atMore(data);
    return followRead();
  }
  if (input !== null) input.type(data);
  else if (game !== null && run !== null && run.status !== null && /[\r\n]/.test(data)) {
    if (inputEnded()) goOn();
    else play(randomSeed());
  }
}
terminal.onData(typed);
routeStrayKeys(terminal, typed);

// Space and Enter show the next screen; q the rest; Ctrl-C nothing. A paste, or Ctrl-D, goes on
// to the reads; any other key shows the rest, and is kept for the next read (PlayerInput.keep).
function atMore(data) {
  if (data === '\x03') return;
  if (data === ' ' || data === '\r') return pager.dismiss('next');
  if (data !== 'q' && input !== null) {
    if (data === '\x04' || splitKeys(data).length > 1) input.type(data);
    else input.keep(data);
  }
  pager.dismiss('rest');
}

createGame({
  pageCommands: (text) => setCommands(text.split(' ')),
  pageResult: (result) => share.offer(shareText(run.seed, result, location.href)),
  // The game's own bytes are kept and announced; the screen shows them coloured.
  pageWrite(bytes, shown) {
    if (bytes.length > 0) {
      announcer.write(bytes);
      run.chunks.push(bytes);
      run.written += bytes.length;
      run.hash = hashBytes(run.hash, bytes);
      const newline = bytes.lastIndexOf(10);
      const tail = latin1.decode(bytes.subarray(newline + 1));
      run.line = newline < 0 ? run.line + tail : tail;
    }
    pager.write(shown);
    followRead();
  },
  pageRead(waiting, capacity, give) {
    const kind = waiting === LINE ? 'line' : 'key';
    run.reads.push({waiting: kind, after: run.written});
    run.atRead = {written: run.written, hash: run.hash};
    replayed();
    keep();
    const prompt = run.line;
    if (prompt.endsWith(GAME_STARTS) && ++run.games === 2) {
      replay.textContent = 'Replay this run from its first galaxy';
      share.laterGame();
    }
    const answer = (bytes, echo = '') => {
      run.answers.push({bytes: bytes.slice(), echo});
      run.line = '';
      give(bytes);
    };
    scripting.onWait?.(kind);
    waitsAt = {kind, prompt};
    followRead();
    announcer.turn();
    if (firstRead && waiting === LINE) {
      firstRead = false;
      // The moment the instructions question is on the screen, for the page's benchmark.
      screen.whenShown(() => requestAnimationFrame(() => performance.mark('instructions-question')));
    }
    if (run.replay.length > 0) return pager.whenShown(() => replayAnswer(waiting, prompt, answer));
    pager.whenShown(() => {
      input.wait(waiting, capacity, answer, prompt);
      // The line that was being typed before a reload is typed again.
      if (run.retype !== null && waiting === LINE) input.retype(run.retype);
      run.retype = null;
    });
  },
  // A game that cannot be loaded is reported by failure.js, in words for the player.
  onAbort: () => {
    if (game !== null) failed('the game stopped unexpectedly');
  },
  // game.wasm is fetched here, so that one served with a wrong type is named, then compiled
  // all the same from its bytes.
  instantiateWasm(imports, receive) {
    compile(imports).then(({instance, module}) => receive(instance, module), () => failure?.failed());
    return {};
  },
}).then((loaded) => {
  game = loaded;
  terminal.focus();
  const seed = firstSeed();
  const kept = saved(seed);
  if (kept?.outdated) {
    say('The game was updated since this run was saved, so the run cannot go on.',
        {href: `?seed=${seed}`, text: `Play galaxy ${seed} from its start`});
  }
  play(seed, kept?.outdated ? null : kept);
}, () => failure?.failed());

async function compile(imports) {
  const response = await fetch('game.wasm', {credentials: 'same-origin'});
  if (!response.ok) throw new Error(`game.wasm: ${response.status}`);
  const type = response.headers.get('Content-Type') ?? '';
  if (type.startsWith('application/wasm')) return WebAssembly.instantiateStreaming(response, imports);
  failure?.wasmType(type);
  return WebAssembly.instantiate(await response.arrayBuffer(), imports);
}

if (!failure) {
  const message = document.getElementById('failure');
  message.querySelector('.text').textContent = 'failure.js could not be loaded: the game plays, but a ' +
    'file of the site that failed to load would not be reported. If you host this page, serve every file of the site.';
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
