// The galaxy of the day, and the result of a run's first game to share in one line.

// The seed of the galaxy of the day that holds `date`, in the player's own time zone: the
// date written as a number, 20261231 on 31 December 2026, as the program's --daily takes it.
export function dateSeed(date) {
  return date.getFullYear() * 10000 + (date.getMonth() + 1) * 100 + date.getDate();
}

// The line to share: the game's name, the seed, the result, and the page's address with the
// seed alone, so that whoever follows it plays the same galaxy.
export function shareText(seed, result, page) {
  const address = new URL(page);
  address.search = `?seed=${seed}`;
  address.hash = '';
  return `Whiskerwanderlux, galaxy ${seed}: ${result}. Play it: ${address.href}`;
}

// The link leads to the galaxy of the day at the moment it is followed: a page left open
// overnight leads to the new day's.
export function linkToday(link, now = () => new Date()) {
  const update = () => { link.href = `?seed=${dateSeed(now())}`; };
  update();
  for (const event of ['focus', 'click']) link.addEventListener(event, update);
}

// The button that shares the run's first game, shown once that game has ended. Where the page
// has no clipboard (served over plain HTTP to another machine), or the clipboard refuses, the
// line is shown selected for copying by hand. `status` tells a screen reader what happened.
export class ShareButton {
  constructor(button, line, status) {
    this.button = button;
    this.line = line;
    this.status = status;
    this.text = null;
    button.addEventListener('click', () => this.share());
  }

  // A new run: nothing to share yet.
  reset() {
    this.text = null;
    this.button.hidden = true;
    this.button.textContent = 'Share result';
    this.line.hidden = true;
    this.status.textContent = '';
  }

  // The run's first game has ended.
  offer(text) {
    this.text = text;
    this.button.hidden = false;
  }

  // A later game has begun: the button still shares the first.
  laterGame() {
    this.button.textContent = 'Share the first game’s result';
  }

  async share() {
    if (this.text === null) return;
    this.status.textContent = '';
    try {
      await navigator.clipboard.writeText(this.text);
      this.line.hidden = true;
      this.status.textContent = 'The result is copied.';
    } catch {
      this.line.value = this.text;
      this.line.hidden = false;
      this.line.select();
      this.status.textContent = 'The result is selected, to be copied by hand.';
    }
  }
}
