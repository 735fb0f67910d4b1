// The page's more-prompt. When the game writes more between two reads than the terminal's rows
// can show, the pager holds the rest back before the row that would push unseen text off the
// top, and shows a short prompt on the last row; a key dismisses it, and it is erased. The
// game does not wait for it: only its next read waits until everything is on the screen.
import {cellWidth} from './input.js';

export const MORE = '-- more: any key --'; // as at the terminal
const SHOW_MORE = '\r\n\x1b[7m';
const ERASE_MORE = '\x1b[27m\r\x1b[2K';
const TAB_STOP = 8;

// screen: write(text), rows() and columns(); skip(): whether to show everything at once (keys
// are waiting, a script feeds the game, a reload replays).
export class Pager {
  constructor(screen, skip) {
    this.screen = screen;
    this.skip = skip;
    this.decoder = new TextDecoder();
    this.held = '';          // decoded, not yet shown
    this.holding = false;    // the more-prompt is on the screen
    this.row = 0;            // rows below the first one shown since the last read or prompt
    this.column = 0;         // the cursor's, as the terminal counts it; columns(): past the edge
    this.escape = '';        // an escape sequence begun and not ended
    this.waiting = [];       // callbacks for when everything is shown
    this.fresh = false;      // a read has been answered: the next write begins a new count
  }

  // What the game writes, as bytes or text.
  write(bytes) {
    if (this.fresh) {
      this.fresh = false;
      this.row = 0;
      this.column = 0;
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

  // A key at the more-prompt: the rest is shown, up to the next prompt.
  dismiss() {
    if (!this.holding) return;
    this.holding = false;
    this.screen.write(ERASE_MORE);
    this.row = 0;
    this.column = 0;
    this.pump();
  }

  pump() {
    const text = this.held;
    let i = 0;
    for (; i < text.length; i++) {
      const ch = text[i];
      if (ch >= '\udc00' && ch < '\ue000') continue; // the second half of a character
      if (this.escape !== '' || ch === '\x1b') {
        this.inEscape(ch);
        continue;
      }
      const wraps = ch === '\n' || (ch >= ' ' && this.column + cellWidth(this.charAt(text, i)) > this.screen.columns());
      if (wraps && this.row + 2 >= this.screen.rows() && !this.skip()) {
        this.screen.write(text.slice(0, i));
        this.held = text.slice(ch === '\n' ? i + 1 : i);
        this.holding = true;
        const columns = this.screen.columns();
        this.screen.write(SHOW_MORE + MORE.slice(0, columns));
        return;
      }
      this.advance(ch, wraps, text, i);
      if (wraps && this.row > 0 && this.skip()) this.row = 0; // what scrolls by unheld is not counted
    }
    this.screen.write(text);
    this.held = '';
    for (const callback of this.waiting.splice(0)) callback();
  }

  charAt(text, i) {
    return String.fromCodePoint(text.codePointAt(i));
  }

  advance(ch, wraps, text, i) {
    if (wraps) {
      this.row++;
      this.column = 0;
    }
    if (ch === '\r' || ch === '\n') this.column = 0;
    else if (ch === '\t') this.column = Math.min(this.screen.columns() - 1, (Math.floor(this.column / TAB_STOP) + 1) * TAB_STOP);
    else if (ch === '\b') this.column = Math.max(0, this.column - 1);
    else if (ch >= ' ') this.column += cellWidth(this.charAt(text, i));
  }

  // Escape sequences take no cells: ESC and one character, or ESC [ parameters and a final byte.
  inEscape(ch) {
    this.escape += ch;
    const csi = this.escape[1] === '[';
    const code = ch.charCodeAt(0);
    if (this.escape.length === 2 ? !csi : this.escape.length > 2 && code >= 0x40 && code < 0x7f) this.escape = '';
  }
}
