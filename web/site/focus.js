// The keyboard between the terminal and the page's controls (the header's links and buttons,
// before the terminal; nothing follows it). Tab on an empty line leaves the terminal for the
// first control, Shift+Tab for the last; Tab past the last control, or Shift+Tab before the
// first, comes back to the terminal, so that the focus never rests on the page's body. A key
// typed while the body has the focus (after a click beside the terminal) goes to the terminal.

const controls = () => [...document.querySelectorAll('header a[href], header button')]
  .filter((control) => control.closest('[hidden]') === null);

// Tab or Shift+Tab pressed in the terminal.
export function leaveTerminal(event) {
  event.preventDefault();
  const all = controls();
  (event.shiftKey ? all.at(-1) : all[0])?.focus();
}

// What a key sends to the terminal when the body has it: keys that the terminal would send.
const SENT = {
  Enter: '\r', Backspace: '\x7f', Escape: '\x1b', Delete: '\x1b[3~', Home: '\x1b[H', End: '\x1b[F',
  ArrowUp: '\x1b[A', ArrowDown: '\x1b[B', ArrowRight: '\x1b[C', ArrowLeft: '\x1b[D',
};

function sent(event) {
  if (event.altKey || event.metaKey) return null;
  if (event.ctrlKey) return /^[a-z]$/i.test(event.key) ? String.fromCharCode(event.key.toUpperCase().charCodeAt(0) - 64) : null;
  if ([...event.key].length === 1) return event.key;
  return SENT[event.key] ?? null;
}

// typed(data) takes what the terminal would have sent.
export function routeStrayKeys(terminal, typed) {
  addEventListener('keydown', (event) => {
    if (event.defaultPrevented) return;
    const all = controls();
    const here = document.activeElement;
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) {
      const edge = event.shiftKey ? all[0] : all.at(-1);
      if (here === edge || here === document.body || here === null) {
        event.preventDefault();
        terminal.focus();
      }
      return;
    }
    if (here !== document.body && here !== null) return;
    const data = sent(event);
    terminal.focus();
    if (data === null) return;
    event.preventDefault();
    typed(data);
  });
}
