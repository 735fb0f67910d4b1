// The player's input at the page's terminal: what is typed becomes the bytes the game reads.
//
// The game asks for input one read at a time and says what it waits for: a line or one key.
// For a line the page edits the line itself (Left, Right, Home, End, Backspace, Delete, Ctrl-U,
// Up and Down through this run's lines) and sends it with its newline on Enter; for a key the
// first key pressed answers at once, echoed with a newline. Keys typed or pasted before the game
// asks wait their turn, so a pasted answer is typed. Bytes fed by a script go below all this,
// as through a pipe. Nothing here knows the terminal but through the few calls it is given.

export const LINE = 0; // what the game waits for, as game/page.cpp numbers it
export const KEY = 1;

export const MAX_LINE = 4096; // bytes of a line the game keeps

const ENTER = new Set(['\r', '\n']);
const END_OF_INPUT = '\x04'; // Ctrl-D
const INTERRUPT = '\x03'; // Ctrl-C
const encoder = new TextEncoder();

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

// The cells a character takes on the screen: two for the wide characters of East Asian
// scripts and most emoji, none for combining marks, one for the rest.
export function cellWidth(ch) {
  const c = ch.codePointAt(0);
  if ((c >= 0x300 && c < 0x370) || (c >= 0x200b && c < 0x2010) || (c >= 0xfe00 && c < 0xfe10)) return 0;
  const wide =
    (c >= 0x1100 && c < 0x1160) || (c >= 0x2e80 && c < 0xa4d0 && c !== 0x303f) ||
    (c >= 0xac00 && c < 0xd7a4) || (c >= 0xf900 && c < 0xfb00) || (c >= 0xfe30 && c < 0xfe50) ||
    (c >= 0xff00 && c < 0xff61) || (c >= 0xffe0 && c < 0xffe7) || (c >= 0x1f300 && c < 0x1f650) ||
    (c >= 0x1f900 && c < 0x1fa00) || (c >= 0x20000 && c < 0x3fffe);
  return wide ? 2 : 1;
}

// The line being typed, drawn after the prompt. The terminal's cursor is always at the cell of
// the editing position; every change rewrites the line from the first character it moves.
export class LineEditor {
  // column: where the line starts on the screen's current row; columns(): the screen's width,
  // read at every change, so that the line follows a resize; history: this run's lines.
  constructor(column, columns, history) {
    this.columns = columns;
    this.history = history;
    this.recalled = history.length; // the history entry shown; history.length: the new line
    this.draft = [];                // the new line, kept while older lines are shown
    this.chars = [];
    this.cursor = 0;
    this.start = column;
  }

  // Handles one key; gives what to write to the terminal and, on Enter, the line typed, or
  // the end of input for Ctrl-D on an empty line.
  handle(key) {
    const out = [];
    if (this.start >= this.columns()) {
      // The prompt filled its row: the line starts on the next one, as typing would wrap.
      out.push(' \b');
      this.start = 0;
    }
    let done = null;
    if (ENTER.has(key)) {
      out.push(this.moveTo(this.chars.length), '\r\n');
      this.remember();
      done = {line: this.chars.join('')};
    } else if (key === END_OF_INPUT) {
      if (this.chars.length === 0) done = {end: true};
      else if (this.cursor < this.chars.length) out.push(this.remove(this.cursor, 1, this.cursor));
    } else if (printable(key)) {
      out.push(this.insert(key));
    } else {
      out.push(this.edit(key));
    }
    return {output: out.join(''), ...done};
  }

  edit(key) {
    const n = this.chars.length;
    switch (key) {
      case '\x7f': case '\b':
        return this.cursor > 0 ? this.remove(this.cursor - 1, 1, this.cursor - 1) : '';
      case '\x1b[3~':
        return this.cursor < n ? this.remove(this.cursor, 1, this.cursor) : '';
      case '\x15': // Ctrl-U
        return this.replace([]);
      case '\x1b[D': case '\x1bOD': case '\x02':
        return this.cursor > 0 ? this.moveCursor(this.cursor - 1) : '';
      case '\x1b[C': case '\x1bOC': case '\x06':
        return this.cursor < n ? this.moveCursor(this.cursor + 1) : '';
      case '\x1b[H': case '\x1bOH': case '\x1b[1~': case '\x1b[7~': case '\x01':
        return this.moveCursor(0);
      case '\x1b[F': case '\x1bOF': case '\x1b[4~': case '\x1b[8~': case '\x05':
        return this.moveCursor(n);
      case '\x1b[A': case '\x1bOA':
        return this.recall(this.recalled - 1);
      case '\x1b[B': case '\x1bOB':
        return this.recall(this.recalled + 1);
      default:
        return ''; // other keys do nothing in a line
    }
  }

  insert(key) {
    const bytes = encoder.encode(this.chars.join('') + key).length;
    if (bytes > MAX_LINE) return '';
    const at = this.cursor;
    this.chars.splice(at, 0, key);
    return this.redraw(at, at + 1);
  }

  remove(from, count, cursor) {
    const move = this.moveTo(from);
    this.chars.splice(from, count);
    return move + this.redraw(from, cursor);
  }

  replace(chars) {
    const move = this.moveTo(0);
    this.chars = chars;
    return move + this.redraw(0, chars.length);
  }

  recall(entry) {
    if (entry < 0 || entry > this.history.length) return '';
    if (this.recalled === this.history.length) this.draft = this.chars;
    this.recalled = entry;
    const chars = entry === this.history.length ? this.draft : [...this.history[entry]];
    return this.replace(chars);
  }

  remember() {
    const line = this.chars.join('');
    if (line !== '' && this.history[this.history.length - 1] !== line) this.history.push(line);
  }

  moveCursor(cursor) {
    const move = this.moveTo(cursor);
    this.cursor = cursor;
    return move;
  }

  // The cells of the line: where each character starts, and after the last one where the
  // cursor stands, in rows below the first and columns, wrapped as the terminal wraps.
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
    if (column >= columns) places.push({row: row + 1, column: 0});
    else places.push({row, column});
    return places;
  }

  // Moves the terminal's cursor from the editing position to the given one.
  moveTo(index) {
    const places = this.layout();
    const from = places[this.cursor], to = places[index];
    this.cursor = index;
    return travel(from, to);
  }

  // Writes the line from the character `from` on, with the cursor then at `from`, clears what
  // is left of the old line and puts the cursor at `cursor`.
  redraw(from, cursor) {
    const places = this.layout();
    const end = places[places.length - 1];
    let out = this.chars.slice(from).join('');
    // A line that ends at the right edge leaves the cursor past it: one more character wraps
    // it to the next row, where the layout has it.
    if (this.chars.length > from && end.column === 0) out += ' \b';
    out += '\x1b[J';
    this.cursor = cursor;
    return out + travel(end, places[cursor]);
  }
}

function travel(from, to) {
  let out = '';
  if (to.row < from.row) out += `\x1b[${from.row - to.row}A`;
  if (to.row > from.row) out += `\x1b[${to.row - from.row}B`;
  if (to.column !== from.column || to.row !== from.row) out += `\x1b[${to.column + 1}G`;
  return out;
}

// The input of one run of the game. The terminal is given as three calls: write(text) shows
// text, whenShown(callback) calls back once everything written is on the screen, with the
// cursor's column, and columns() gives the screen's width.
export class PlayerInput {
  constructor(terminal) {
    this.terminal = terminal;
    this.history = [];
    this.keys = [];          // typed and not yet taken
    this.bytes = [];         // Uint8Arrays for the game: a line sent, a key, bytes fed
    this.fedEnd = false;     // the script feeding bytes has ended the input
    this.read = null;        // the game's waiting read: {waiting, capacity, give}
    this.editor = null;
    this.starting = false;   // a line read waits for its prompt to be on the screen
  }

  // Bytes for the game's standard input, below the line editor, as through a pipe.
  feed(bytes) {
    this.bytes.push(typeof bytes === 'string' ? encoder.encode(bytes) : bytes);
    this.serve();
  }

  // The end of what was fed: once it is read, the game's input is exhausted.
  endInput() {
    this.fedEnd = true;
    this.serve();
  }

  // What the terminal sends when keys are pressed or text is pasted.
  type(data) {
    this.keys.push(...splitKeys(data));
    this.serve();
  }

  // The game waits: give(bytes) is called once, now or when the player has answered.
  wait(waiting, capacity, give) {
    this.read = {waiting, capacity, give};
    this.serve();
  }

  serve() {
    if (this.read === null) return;
    if (this.bytes.length > 0) return this.give(this.take(this.read.capacity));
    if (this.fedEnd) return this.give(new Uint8Array(0));
    if (this.read.waiting === KEY) return this.answerKey();
    this.editLine();
  }

  give(bytes) {
    const {give} = this.read;
    this.read = null;
    give(bytes);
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
    if (ENTER.has(key)) {
      this.terminal.write('\r\n');
      return this.give(encoder.encode('\n'));
    }
    this.terminal.write(visibleKey(key) + '\r\n');
    this.give(encoder.encode(key).subarray(0, 1));
  }

  editLine() {
    if (this.editor === null) {
      if (this.starting) return;
      this.starting = true;
      this.terminal.whenShown((column) => {
        this.starting = false;
        this.editor = new LineEditor(column, this.terminal.columns, this.history);
        this.serve();
      });
      return;
    }
    while (this.keys.length > 0) {
      const result = this.editor.handle(this.keys.shift());
      if (result.output !== '') this.terminal.write(result.output);
      if (result.line !== undefined || result.end) {
        this.editor = null;
        const bytes = result.end ? new Uint8Array(0) : encoder.encode(result.line + '\n');
        if (bytes.length > 0) this.bytes.push(bytes);
        return this.bytes.length > 0 ? this.serve() : this.give(bytes);
      }
    }
  }
}
