// The bar of the game's keys, beside the terminal on a touch screen: the commands, a number
// pad with Backspace and Enter, and the answers of the game's other questions. A tap sends
// what the keys would have sent, so the line editor, the history and the saved run cannot tell
// a tap from a key. The bar follows the read the game waits at and shows what fits it first;
// it stays the same size whatever comes first, so that the terminal keeps its rows.
//
// It shows where a touch screen has no keyboard: a coarse pointer, or a first touch. A key of
// a hardware keyboard hides it until the next touch, and a button of its own in the page's
// header hides and shows it, a choice the tab keeps. Without touch it takes no room.

const COMMANDS = ['nav', 'srs', 'lrs', 'pha', 'tor', 'she', 'dam', 'com', 'xxx'];
const ENTER = '\r';
const BACKSPACE = '\x7f';
const CHOICE = 'whiskerwanderlux.keys'; // sessionStorage: 'hidden' or 'shown'

// The answers of the questions other than the commands and the numbers: [label, what a tap
// sends, accessible name]. The volunteer's yes is the word that volunteers.
const ANSWERS = {
  instructions: [['y', 'y'], ['n', 'n']],
  volunteer: [['yes', 'MEYAOU' + ENTER, 'yes, MEYAOU'], ['no', 'no' + ENTER]],
  repair: [['Y', 'Y'], ['N', 'N']],
  key: [['any key', ' ']],
  more: [['Space', ' ', 'Space, the next page'], ['q', 'q', 'q, the rest']],
  none: [],
};

// What a read offers first, and the answers it takes. read: {kind: 'line', 'key', 'more' (the
// page's more-prompt) or 'ended' (a run over), prompt: what the game wrote on the row}.
function offer(read) {
  const prompt = read?.prompt ?? '';
  switch (read?.kind) {
    case 'more': return {first: 'answers', answers: 'more'};
    case 'key': return {first: 'answers', answers: prompt.endsWith('(Y/N)? ') ? 'repair' : 'key'};
    case 'line':
      if (prompt.endsWith('(y/n): ')) return {first: 'answers', answers: 'instructions'};
      if (prompt.endsWith("enter 'MEYAOU': ")) return {first: 'answers', answers: 'volunteer'};
      if (prompt.endsWith('Command? ')) return {first: 'commands', answers: 'none'};
      return {first: 'numbers', answers: 'none'};
    default: return {first: 'answers', answers: 'none'}; // Enter starts the next run
  }
}

// Room for the terminal's 80 columns beside the bar, at the smallest font the page allows; the
// bar's columns, keys and gaps as keybar.css lays them out beside the terminal.
const ASIDE_COLUMNS = 5;
const KEY = 44, GAP = 4; // CSS pixels
const ASIDE_WIDTH = ASIDE_COLUMNS * (KEY + GAP) + GAP;
const TERMINAL_MARGIN = 24; // the terminal's padding and scroll bar

export class KeyBar {
  // header: the page's header, where the bar's own button follows the title; after: the
  // terminal's element, which the bar follows; send(text): types text as keys; terminal:
  // {columns, font, family}, for the width the terminal needs beside the bar.
  constructor(header, after, send, terminal) {
    this.send = send;
    this.terminal = terminal;
    this.touch = matchMedia('(pointer: coarse)').matches;
    this.typing = false; // a hardware key since the last touch
    this.bar = this.makeBar();
    after.after(this.bar);
    this.toggle = element('button', {id: 'keys-toggle', type: 'button', 'aria-controls': 'keys'});
    this.toggle.addEventListener('click', () => this.choose(this.bar.hidden ? 'shown' : 'hidden'));
    header.firstElementChild.after(this.toggle);
    this.watch();
    this.shown = null;
    this.follow(null);
    this.update();
  }

  makeBar() {
    const bar = element('div', {id: 'keys', role: 'group', 'aria-label': "The game's keys"});
    bar.hidden = true;
    this.answers = [key('', ''), key('', '')]; // labelled for each read
    this.groups = {
      answers: this.group('Answers', 'keys-answers',
                          [...this.answers, key('⌫', BACKSPACE, 'Backspace'), key('Enter', ENTER)]),
      commands: this.group('Commands', 'keys-commands', COMMANDS.map((word) => key(word, word + ENTER))),
      numbers: this.group('Numbers', 'keys-numbers', [...'1234567890'].map((digit) => key(digit, digit))
        .concat(key('.', '.', 'decimal point'), key('-', '-', 'minus'))),
    };
    bar.addEventListener('click', (event) => {
      const button = event.target.closest('button');
      if (button && !button.classList.contains('spare')) this.send(button.dataset.sends);
    });
    pressedLook(bar);
    return bar;
  }

  group(name, kind, keys) {
    const group = element('div', {role: 'group', 'aria-label': name, class: `keys-group ${kind}`});
    group.append(...keys);
    return group;
  }

  // A touch shows the bar; a key of a hardware keyboard hides it. A soft keyboard's keys do
  // not count: they come while it takes part of the window, or as keys not identified. A touch
  // of the bar's own button is left to the button.
  watch() {
    addEventListener('pointerdown', (event) => {
      if (event.pointerType !== 'touch' || (this.touch && !this.typing) || event.target === this.toggle) return;
      this.touch = true;
      this.typing = false;
      this.update();
    }, true);
    addEventListener('keydown', (event) => {
      if (this.typing || event.isComposing || event.keyCode === 229 || event.key === 'Unidentified') return;
      if (visualViewport && visualViewport.height < innerHeight * 0.75) return;
      this.typing = true;
      this.update();
    }, true);
    addEventListener('resize', () => this.update());
  }

  choose(choice) {
    try {
      sessionStorage.setItem(CHOICE, choice);
    } catch {
      // Storage refused: the choice holds until the page is left.
    }
    if (choice === 'shown') this.typing = false;
    this.update();
  }

  chosen() {
    try {
      return sessionStorage.getItem(CHOICE) ?? 'shown';
    } catch {
      return 'shown';
    }
  }

  // Whether the bar shows, and where: beside the terminal in landscape when 80 columns fit.
  update() {
    this.toggle.hidden = !this.touch;
    const shown = this.touch && !this.typing && this.chosen() === 'shown';
    const aside = shown && innerWidth > innerHeight && innerWidth - ASIDE_WIDTH >= this.columnsWidth();
    this.bar.hidden = !shown;
    this.toggle.textContent = shown ? 'Hide keys' : 'Show keys';
    document.body.classList.toggle('keys-below', shown && !aside);
    document.body.classList.toggle('keys-aside', aside);
  }

  columnsWidth() {
    const {columns, font, family} = this.terminal;
    const context = document.createElement('canvas').getContext('2d');
    context.font = `${font}px ${family}`;
    return columns * context.measureText('W').width + TERMINAL_MARGIN;
  }

  // The game waits at a read (see offer): its group of keys comes first.
  follow(read) {
    const {first, answers} = offer(read);
    if (this.shown?.first === first && this.shown?.answers === answers) return;
    this.shown = {first, answers};
    this.answers.forEach((button, i) => {
      const [label, sends, name] = ANSWERS[answers][i] ?? ['', ''];
      button.textContent = label;
      button.dataset.sends = sends;
      button.classList.toggle('spare', label === '');
      if (name) button.setAttribute('aria-label', name);
      else button.removeAttribute('aria-label');
    });
    const order = [first, ...['answers', 'commands', 'numbers'].filter((name) => name !== first)];
    const focused = document.activeElement;
    this.bar.append(...order.map((name) => this.groups[name]));
    if (this.bar.contains(focused) && document.activeElement !== focused) focused.focus({preventScroll: true});
  }
}

function element(tag, attributes) {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  return made;
}

function key(label, sends, name) {
  const button = element('button', {type: 'button'});
  button.textContent = label;
  button.dataset.sends = sends;
  if (name) button.setAttribute('aria-label', name);
  return button;
}

// A key shows that it is pressed, for a moment at least even after a quick tap. A press does
// not take the focus: the terminal keeps it, and a soft keyboard that is up stays up.
const PRESSED_AT_LEAST = 120; // milliseconds
function pressedLook(bar) {
  bar.addEventListener('pointerdown', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    event.preventDefault();
    button.classList.add('pressed');
    const since = performance.now();
    const release = () => {
      setTimeout(() => button.classList.remove('pressed'), Math.max(0, since + PRESSED_AT_LEAST - performance.now()));
      for (const type of ['pointerup', 'pointercancel', 'pointerleave']) button.removeEventListener(type, release);
    };
    for (const type of ['pointerup', 'pointercancel', 'pointerleave']) button.addEventListener(type, release);
  });
  bar.addEventListener('contextmenu', (event) => event.preventDefault());
}
