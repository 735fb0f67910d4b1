// The player's terminal in the page: what is typed becomes the bytes the game reads, and what
// the game writes is shown a screenful at a time (the pager, at the end).
//
// The game asks for input one read at a time and says what it waits for: a line or one key.
// For a line the page edits the line itself (Left, Right, Home, End, Backspace, Delete, Ctrl-U,
// Up and Down through this run's lines at the same prompt, Tab completing a command) and sends
// it with its newline on Enter; keys that mean nothing in a line insert nothing; for a key the
// first key pressed answers at once, echoed with a newline. Keys typed or pasted before the game
// asks wait their turn, so a pasted answer is typed. Bytes fed by a script go below all this,
// as through a pipe. Nothing here knows the terminal but through the few calls it is given.

export const LINE = 0; // what the game waits for, as game/page.cpp numbers it
export const KEY = 1;

export const MAX_LINE = 4096; // bytes of a line the game keeps

const ENTER = new Set(['\r', '\n']);
const END_OF_INPUT = '\x04'; // Ctrl-D
const INTERRUPT = '\x03'; // Ctrl-C
const TAB = '\t';
const encoder = new TextEncoder();

// The game's command words that Tab completes at its command prompt, as the game gives them.
export const COMMAND_PROMPT = 'Command? ';
let commands = [];
export function setCommands(words) {
  commands = words;
}

// The prompts whose answers are not recalled: the instructions question and the volunteer's.
const UNRECALLED = ['Do you need instructions (y/n): ', "enter 'MEYAOU': "];

// The name of a prompt's history: its text, with the numbers in it left out, so that the warp
// factor's prompt is one prompt whatever the engines allow; null for a prompt without one.
export function historyName(prompt) {
  if (UNRECALLED.some((text) => prompt.endsWith(text))) return null;
  return prompt.replace(/[0-9]+(\.[0-9]+)?/g, '');
}

// Splits what the terminal sends into keys: an escape sequence (an arrow, Delete, Alt and a
// key) or one character is one key.
export function splitKeys(data) {
  const keys = [];
  let i = 0;
  while (i < data.length) {
    let end = i + 1;
    if (data[i] === '\x1b' && end < data.length) {
      if (data[end] === '[') {
        end++;
        while (end < data.length && data.charCodeAt(end) >= 0x20 && data.charCodeAt(end) < 0x40) end++;
        if (end < data.length) end++;
      } else if (data[end] === 'O') {
        end = Math.min(end + 2, data.length);
      } else {
        end = Math.min(end + String.fromCodePoint(data.codePointAt(end)).length, data.length);
      }
    } else {
      end = i + String.fromCodePoint(data.codePointAt(i)).length;
    }
    keys.push(data.slice(i, end));
    i = end;
  }
  return keys;
}

// How a key read shows the key: printable characters as they are, control characters in caret
// notation (Escape as ^[), as a terminal echoes them.
export function visibleKey(key) {
  let shown = '';
  for (const ch of key) {
    const code = ch.codePointAt(0);
    if (code < 0x20) shown += '^' + String.fromCharCode(code + 0x40);
    else if (code === 0x7f) shown += '^?';
    else shown += ch;
  }
  return shown;
}

function printable(key) {
  if ([...key].length !== 1) return false;
  const code = key.codePointAt(0);
  return code >= 0x20 && code !== 0x7f && !(code >= 0x80 && code < 0xa0);
}

// The cells a character takes on the screen, as the terminal counts them: none for combining
// marks and other characters of no width, two for the wide characters of East Asian scripts,
// one for the rest.
export function cellWidth(ch) {
  const c = ch.codePointAt(0);
  if ((ZERO_WIDTH.test(ch) && c !== 0xad) || (c >= 0x1160 && c < 0x1200)) return 0;
  const wide =
    (c >= 0x1100 && c < 0x1160) || c === 0x2329 || c === 0x232a ||
    (c >= 0x2e80 && c < 0xa4d0 && c !== 0x303f) || (c >= 0xac00 && c < 0xd7a4) ||
    (c >= 0xf900 && c < 0xfb00) || (c >= 0xfe10 && c < 0xfe1a) || (c >= 0xfe30 && c < 0xfe70) ||
    (c >= 0xff00 && c < 0xff61) || (c >= 0xffe0 && c < 0xffe7) || (c >= 0x20000 && c < 0x2fffe) ||
    (c >= 0x30000 && c < 0x3fffe);
  return wide ? 2 : 1;
}
const ZERO_WIDTH = /^[\p{Mn}\p{Me}\p{Cf}]$/u;

// The line being typed, drawn after the prompt. The terminal's cursor stands at the editing
// position; a change rewrites the line from the first character it moves. The terminal wraps
// the line as it is written, so that it stays one line for selection and for a resize: the
// editor moves the cursor only onto cells already written, and erases only behind the line.
export class LineEditor {
  // column: where the line starts on the screen's current row; columns(): the screen's width,
  // read at every change, so that the line follows a resize; history: this run's lines at the
  // same prompt, null for none; prompt: the prompt's text, which a completion draws again.
  constructor(column, columns, history, prompt = '') {
    this.columns = columns;
    this.history = history ?? [];
    this.remembers = history !== null && history !== undefined;
    this.prompt = prompt;
    this.recalled = this.history.length; // the history entry shown; history.length: the new line
    this.draft = [];                // the new line, kept while older lines are shown
    this.chars = [];
    this.cursor = 0;
    this.start = column;
  }

  // Handles one key; gives what to write to the terminal and, on Enter, the line typed, or
  // the end of input for Ctrl-D on an empty line.
  handle(key) {
    let out = '';
    if (this.start >= this.columns()) {
      // The prompt filled its row: the line starts on the next one, as typing would wrap.
      out = ' \b';
      this.start = 0;
    }
    if (ENTER.has(key)) {
      this.remember();
      return {output: out + this.moveCursor(this.chars.length) + '\r\n', line: this.chars.join('')};
    }
    if (key === END_OF_INPUT && this.chars.length === 0) return {output: out, end: true};
    return {output: out + this.edit(key)};
  }

  edit(key) {
    const {chars, cursor} = this;
    const n = chars.length;
    const without = (i) => [...chars.slice(0, i), ...chars.slice(i + 1)];
    if (printable(key)) {
      if (encoder.encode(chars.join('') + key).length > MAX_LINE) return '';
      return this.change(cursor, [...chars.slice(0, cursor), key, ...chars.slice(cursor)], cursor + 1);
    }
    switch (key) {
      case '\x7f': case '\b':
        return cursor > 0 ? this.change(cursor - 1, without(cursor - 1), cursor - 1) : '';
      case '\x1b[3~': case END_OF_INPUT:
        return cursor < n ? this.change(cursor, without(cursor), cursor) : '';
      case '\x15': // Ctrl-U
        return this.change(0, [], 0);
      case '\x1b[D': case '\x1bOD': case '\x02':
        return cursor > 0 ? this.moveCursor(cursor - 1) : '';
      case '\x1b[C': case '\x1bOC': case '\x06':
        return cursor < n ? this.moveCursor(cursor + 1) : '';
      case '\x1b[H': case '\x1bOH': case '\x1b[1~': case '\x1b[7~': case '\x01':
        return this.moveCursor(0);
      case '\x1b[F': case '\x1bOF': case '\x1b[4~': case '\x1b[8~': case '\x05':
        return this.moveCursor(n);
      case '\x1b[A': case '\x1bOA':
        return this.recall(this.recalled - 1);
      case '\x1b[B': case '\x1bOB':
        return this.recall(this.recalled + 1);
      case TAB:
        return this.complete();
      default:
        return ''; // other keys do nothing in a line
    }
  }

  recall(entry) {
    if (entry < 0 || entry > this.history.length) return '';
    if (this.recalled === this.history.length) this.draft = this.chars;
    this.recalled = entry;
    const chars = entry === this.history.length ? this.draft : [...this.history[entry]];
    return this.change(0, chars, chars.length);
  }

  remember() {
    if (this.remembers) addToHistory(this.history, this.chars.join(''));
  }

  // Whether Tab completes here, rather than leaving the terminal: at the command prompt, on a
  // line begun.
  completes() {
    return this.prompt === COMMAND_PROMPT && this.chars.length > 0;
  }

  // Tab at the command prompt: the line becomes the longest beginning shared by the commands
  // it begins; when several fit, they are shown on the row below, and the prompt and the line
  // are drawn again under them.
  complete() {
    if (!this.completes()) return '';
    const line = this.chars.join('');
    const fits = commands.filter((word) => word.startsWith(line));
    if (fits.length === 0) return '';
    let shared = fits[0];
    while (!fits.every((word) => word.startsWith(shared))) shared = shared.slice(0, -1);
    const chars = [...shared];
    if (fits.length === 1 || shared !== line) return this.change(0, chars, chars.length);
    const shown = this.moveCursor(this.chars.length) + '\r\n' + fits.join('  ') + '\r\n' + this.prompt;
    this.start = this.prompt.length;
    this.cursor = 0;
    this.chars = [];
    return shown + this.change(0, chars, chars.length);
  }

  // The line becomes `chars`, the same as before up to `from`, with the editing position at
  // `cursor`.
  change(from, chars, cursor) {
    const here = this.layout()[this.cursor];
    this.chars = chars;
    const places = this.layout();
    const n = chars.length, end = places[n];
    // A line that now ends at the right edge gets its last character written again: that
    // leaves the cursor past the edge, where the next character typed wraps.
    const start = from === n && n > 0 && this.pastEdge(end) ? n - 1 : from;
    const target = places[start];
    // Past the edge, the next character written wraps to the next row by itself.
    const wraps = this.pastEdge(here) && start < n && target.row === here.row + 1 && target.column === 0;
    const out = (wraps ? '' : travel(here, target)) + chars.slice(start).join('') + '\x1b[J';
    this.cursor = n;
    return out + this.moveCursor(cursor);
  }

  // Moves the terminal's cursor to another editing position.
  moveCursor(index) {
    const places = this.layout();
    const here = places[this.cursor], to = places[index];
    this.cursor = index;
    if (here.row === to.row && here.column === to.column) return '';
    if (!this.pastEdge(to)) return travel(here, to);
    return travel(here, places[index - 1]) + this.chars[index - 1];
  }

  pastEdge(place) {
    return place.column >= this.columns();
  }

  // The cells of the line: where each character starts, and after the last one where the
  // cursor stands, in rows below the first and columns, wrapped as the terminal wraps. A line
  // that ends at the right edge leaves the cursor past it, at the column of the screen's width.
  layout() {
    const columns = this.columns();
    const places = [];
    let row = 0, column = this.start;
    for (const ch of this.chars) {
      const width = cellWidth(ch);
      if (column + width > columns) {
        row++;
        column = 0;
      }
      places.push({row, column});
      column += width;
    }
    places.push({row, column});
    return places;
  }
}

function addToHistory(history, line) {
  if (line !== '' && history.at(-1) !== line) history.push(line);
}

// Moves the cursor between two cells of the line, or from past the right edge of a row.
function travel(from, to) {
  let out = '';
  if (to.row < from.row) out += `\x1b[${from.row - to.row}A`;
  if (to.row > from.row) out += `\x1b[${to.row - from.row}B`;
  return out + `\x1b[${to.column + 1}G`;
}

// The input of one run of the game. The terminal is given as three calls: write(text) shows
// text, whenShown(callback) calls back once everything written is on the screen, with the
// cursor's column, and columns() gives the screen's width.
export class PlayerInput {
  // onTyping({line, cursor}) is told the line being typed after each change of it, and null
  // once it is sent.
  constructor(terminal, onTyping = () => {}) {
    this.terminal = terminal;
    this.onTyping = onTyping;
    this.kept = [];          // the key kept from a more-prompt for the next read
    this.histories = new Map(); // this run's lines, by the name of the prompt they answered
    this.keys = [];          // typed and not yet taken
    this.bytes = [];         // Uint8Arrays for the game: a line sent, a key, bytes fed
    this.fedEnd = false;     // the script feeding bytes has ended the input
    this.read = null;        // the game's waiting read: {waiting, capacity, give}
    this.editor = null;
    this.starting = false;   // a line read waits for its prompt to be on the screen
    this.fed = false;        // a script has fed bytes: the game's input is theirs
    this.echo = '';          // what the screen shows of the answer being given
  }

  // A line answered at the prompt before this input began (a reload's replay), for Up to recall.
  remember(prompt, line) {
    const history = this.history(prompt);
    if (history !== null) addToHistory(history, line);
  }

  // Keys typed and not yet read, or bytes fed: the game has its next answers already.
  ahead() {
    return this.keys.length > 0 || this.fed;
  }

  // Whether Tab is the line editor's, rather than the page's.
  completes() {
    return this.editor !== null && this.editor.completes();
  }

  // Bytes for the game's standard input, below the line editor, as through a pipe.
  feed(bytes) {
    this.fed = true;
    this.bytes.push(typeof bytes === 'string' ? encoder.encode(bytes) : bytes);
    this.serve();
  }

  // The end of what was fed: once it is read, the game's input is exhausted.
  endInput() {
    this.fedEnd = true;
    this.serve();
  }

  // A key pressed at the more-prompt: it is the first key of the next read when that read is a
  // line; a key read drops it, since a question of one key waits for a key of its own.
  keep(data) {
    this.kept.push(...splitKeys(data));
  }

  // The line that was being typed before a reload, typed again, the cursor where it stood.
  retype({line, cursor}) {
    const chars = [...line];
    this.type(chars.join('') + '\x1b[D'.repeat(Math.max(0, chars.length - cursor)));
  }

  // What the terminal sends when keys are pressed or text is pasted.
  type(data) {
    this.keys.push(...splitKeys(data));
    this.serve();
  }

  // The game waits: give(bytes) is called once, now or when the player has answered. prompt:
  // what the game wrote on the row the answer is typed on.
  wait(waiting, capacity, give, prompt = '') {
    this.read = {waiting, capacity, give, prompt};
    this.serve();
  }

  serve() {
    if (this.read === null) return;
    if (this.bytes.length > 0) return this.give(this.take(this.read.capacity));
    if (this.fedEnd) return this.give(new Uint8Array(0));
    if (this.read.waiting === KEY) {
      this.kept = [];
      return this.answerKey();
    }
    this.editLine();
  }

  // The game is given its bytes, with what the screen showed of them: give(bytes, echo).
  give(bytes) {
    const {give} = this.read;
    const {echo} = this;
    this.read = null;
    this.echo = '';
    give(bytes, echo);
  }

  take(capacity) {
    const first = this.bytes[0];
    if (first.length <= capacity) return this.bytes.shift();
    this.bytes[0] = first.subarray(capacity);
    return first.subarray(0, capacity);
  }

  // A key read takes the first key: the game reads its first byte, and the key is echoed with
  // the newline that Enter would have added at a terminal.
  answerKey() {
    let key = this.keys.shift();
    while (key === INTERRUPT) key = this.keys.shift(); // Ctrl-C copies, or does nothing
    if (key === undefined) return;
    if (key === END_OF_INPUT) return this.give(new Uint8Array(0));
    this.echo = (ENTER.has(key) ? '' : visibleKey(key)) + '\r\n';
    this.terminal.write(this.echo);
    if (ENTER.has(key)) return this.give(encoder.encode('\n'));
    this.give(encoder.encode(key).subarray(0, 1));
  }

  history(prompt) {
    const name = historyName(prompt);
    if (name === null) return null;
    if (!this.histories.has(name)) this.histories.set(name, []);
    return this.histories.get(name);
  }

  editLine() {
    if (this.editor === null) {
      if (this.starting) return;
      this.starting = true;
      this.terminal.whenShown((column) => {
        this.starting = false;
        this.editor = new LineEditor(column, this.terminal.columns, this.history(this.read.prompt),
                                     this.read.prompt);
        this.keys.unshift(...this.kept.splice(0));
        this.serve();
      });
      return;
    }
    while (this.keys.length > 0) {
      const result = this.editor.handle(this.keys.shift());
      if (result.output !== '') this.terminal.write(result.output);
      if (result.line !== undefined || result.end) {
        this.editor = null;
        this.onTyping(null);
        const bytes = result.end ? new Uint8Array(0) : encoder.encode(result.line + '\n');
        if (!result.end) this.echo = result.line + '\r\n';
        if (bytes.length > 0) this.bytes.push(bytes);
        return this.bytes.length > 0 ? this.serve() : this.give(bytes);
      }
    }
    this.onTyping({line: this.editor.chars.join(''), cursor: this.editor.cursor});
  }
}

// The more-prompt. When the game writes more between two reads than the terminal's rows
// can show, the pager holds the rest back before the row that would push unseen text off the
// top, and shows a short prompt on the last row; it is erased when it is answered. Space and
// Enter show the next screen, `q` shows the rest of the output without stopping, as any other
// key does (the page keeps that key for the next read). Rows that are blank may scroll off
// unseen: the pager never stops where only they would leave the top. The game does not wait for
// it: only its next read waits until everything is on the screen.

export const MORE = '-- more: Space next page, q the rest --'; // as at the terminal
const SHOW_MORE = '\r\n\x1b[7m';
const ERASE_MORE = '\x1b[27m\r\x1b[2K';
const TAB_STOP = 8;

// screen: write(text), rows() and columns(); skip(): whether to show everything at once (keys
// are waiting, a script feeds the game). onHold(), if given, is called whenever the prompt is
// shown, and once everything held has been shown.
export class Pager {
  constructor(screen, skip, onHold = () => {}) {
    this.screen = screen;
    this.skip = skip;
    this.onHold = onHold;
    this.begin();
  }

  // A new run: nothing held, nothing counted. replaying: the output is a reload's replay,
  // shown at once up to `place` (as place() gave it before the reload), if any.
  begin(replaying = false, place = null) {
    this.decoder = new TextDecoder();
    this.held = '';          // decoded, not yet shown
    this.holding = null;     // the more-prompt on the screen: {at, newline, columns, rows}
    this.row = 0;            // rows below the first one counted since the last read or prompt
    this.top = 0;            // the first of them that is not blank: rows above it may scroll off
    this.blank = [true];     // for each row counted, whether it holds nothing but blanks
    this.column = 0;         // the cursor's, as the terminal counts it; columns(): past the edge
    this.escape = '';        // an escape sequence begun and not ended
    this.waiting = [];       // callbacks for when everything is shown
    this.fresh = false;      // a read has been answered: the next write begins a new count
    this.unstopped = false;  // the rest of the output until the next read shows without stopping
    this.shown = 0;          // characters of the run's text shown so far
    this.replaying = replaying;
    this.resume = place;
  }

  // Where the more-prompt stands in the run's text, for a reload to put it back; null when none.
  place() {
    return this.holding;
  }

  // What the game writes, as bytes or text.
  write(bytes) {
    if (this.fresh) {
      this.fresh = false;
      this.unstopped = false;
      this.count();
    }
    this.held += typeof bytes === 'string' ? bytes : this.decoder.decode(bytes, {stream: true});
    if (!this.holding) this.pump();
  }

  // The game reads: calls back once everything it wrote is shown; what it writes after the
  // read is counted afresh.
  whenShown(callback) {
    this.waiting.push(callback);
    this.fresh = true;
    if (!this.holding) this.pump();
  }

  // A reload's replay has caught up with the run: what the game writes now is new.
  caughtUp() {
    this.replaying = false;
    this.resume = null;
  }

  // A key at the more-prompt: 'next' shows the next screen, 'rest' the rest of the output.
  dismiss(how = 'next') {
    if (!this.holding) return;
    this.holding = null;
    this.unstopped = how === 'rest';
    this.screen.write(ERASE_MORE);
    this.count();
    this.pump();
  }

  count(row = 0) {
    this.row = row;
    this.top = row;
    this.blank = [];
    this.blank[row] = true;
    this.column = 0;
  }

  pump() {
    const text = this.held;
    let i = 0;
    for (; i < text.length; i++) {
      const ch = text[i];
      if (this.resume && this.shown + i === this.resume.at && this.resumeHere(text, i)) return;
      if (ch >= '\udc00' && ch < '\ue000') continue; // the second half of a character
      if (this.escape !== '' || ch === '\x1b') {
        this.inEscape(ch);
        continue;
      }
      const wraps = ch === '\n' || (ch >= ' ' && this.column + cellWidth(this.charAt(text, i)) > this.screen.columns());
      if (wraps && this.row + 2 - this.top >= this.screen.rows() && !this.passes()) {
        if (this.blank[this.top]) {
          this.top++; // a blank row leaves the top: nothing is lost
        } else {
          this.hold(text, i);
          return;
        }
      }
      this.advance(ch, wraps, text, i);
      if (wraps && this.row > 0 && this.passes()) this.count(); // what scrolls by unheld is not counted
    }
    this.screen.write(text);
    this.shown += text.length;
    this.held = '';
    if (this.holding === null && this.waiting.length > 0) this.onHold();
    for (const callback of this.waiting.splice(0)) callback();
  }

  // Whether the output passes without stopping: the player asked for the rest, keys wait, a
  // script feeds the game, or a reload replays what was already seen.
  passes() {
    return this.unstopped || this.replaying || this.skip();
  }

  // A reload's replay reaches the place of the more-prompt that stood before it. At the same
  // size the same rows are held back; at another the count starts from the first row not shown.
  resumeHere(text, i) {
    const {newline, columns, rows} = this.resume;
    this.resume = null;
    this.replaying = false;
    if (columns === this.screen.columns() && rows === this.screen.rows()) {
      this.hold(text, i, newline);
      return true;
    }
    this.count(); // the row it stands on was shown before: it may leave the top
    return false;
  }

  // The more-prompt before text[i], which is the newline or the character that would wrap.
  hold(text, i, newline = text[i] === '\n') {
    this.screen.write(text.slice(0, i));
    this.shown += i;
    this.holding = {at: this.shown, newline, columns: this.screen.columns(), rows: this.screen.rows()};
    if (newline) this.shown++;
    this.held = text.slice(newline ? i + 1 : i);
    this.screen.write(SHOW_MORE + MORE.slice(0, this.screen.columns()));
    this.onHold();
  }

  charAt(text, i) {
    return String.fromCodePoint(text.codePointAt(i));
  }

  advance(ch, wraps, text, i) {
    if (wraps) {
      this.row++;
      this.column = 0;
      this.blank[this.row] = true;
    }
    if (ch === '\r' || ch === '\n') this.column = 0;
    else if (ch === '\t') this.column = Math.min(this.screen.columns() - 1, (Math.floor(this.column / TAB_STOP) + 1) * TAB_STOP);
    else if (ch === '\b') this.column = Math.max(0, this.column - 1);
    else if (ch >= ' ') {
      this.column += cellWidth(this.charAt(text, i));
      if (ch !== ' ') this.blank[this.row] = false;
    }
  }

  // Escape sequences take no cells: ESC and one character, or ESC [ parameters and a final byte.
  inEscape(ch) {
    this.escape += ch;
    const csi = this.escape[1] === '[';
    const code = ch.charCodeAt(0);
    if (this.escape.length === 2 ? !csi : this.escape.length > 2 && code >= 0x40 && code < 0x7f) this.escape = '';
  }
}
