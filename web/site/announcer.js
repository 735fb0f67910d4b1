// What a screen reader reads of the game: every line the game writes, in full and in order,
// and each prompt when the game waits, as the player's turn. The lines go into the page's own
// log (role=log, plain text, the oldest lines dropped past a bound), in place of the terminal
// emulator's live region, which gives up after a screenful; the player's keys are not in it,
// since a screen reader reads what the player types as it is typed.
export const KEPT_LINES = 500;

// Control sequences (colours, cursor moves) are not read; nor are other control characters.
const CONTROL = /\x1b\[[0-9;?]*[ -/]*[@-~]|\x1b[@-Z\\-_]|[\x00-\x08\x0b-\x1f\x7f]/g;

export class Announcer {
  constructor(log) {
    this.log = log;
    this.decoder = new TextDecoder();
    this.pending = '';
    // While a reload plays the run's answers again, the lines the player has heard are not read
    // out a second time: the first prompt after it is.
    this.quiet = false;
  }

  // What the game wrote: its complete lines are read at once.
  write(bytes) {
    const text = this.pending + this.decoder.decode(bytes, {stream: true});
    const lines = text.split('\n');
    this.pending = lines.pop();
    this.add(lines);
  }

  // The game waits: what it wrote since its last line, the prompt, is read as the player's turn.
  turn() {
    this.add([this.pending]);
    this.pending = '';
  }

  add(lines) {
    if (this.quiet) return;
    const shown = lines.map((line) => line.replace(CONTROL, '').trimEnd()).filter((line) => line !== '');
    if (shown.length === 0) return;
    this.log.append(...shown.map((line) => {
      const row = document.createElement('p');
      row.textContent = line;
      return row;
    }));
    while (this.log.childElementCount > KEPT_LINES) this.log.firstElementChild.remove();
  }
}

// The terminal emulator's own live region is silenced: the log speaks instead.
export function silenceTerminal(container) {
  for (const region of container.querySelectorAll('[aria-live]')) {
    region.setAttribute('aria-live', 'off');
    region.setAttribute('aria-hidden', 'true');
  }
}
