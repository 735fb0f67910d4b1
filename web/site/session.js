// The run kept in the tab, so that a reload or a return by Back or Forward goes on with it: its
// seed, the answers the game has read so far (the bytes of each read, with what the screen
// showed of them), what the game had written by then, where a more-prompt stood and the line
// being typed, saved in the tab's sessionStorage, which nothing outside the tab sees and which
// ends with it.

// The version of the game that plays a run, written in by the build: a hash of game.wasm,
// game.js and FORMAT. A run saved by another version of the game cannot be replayed; any other
// change of the site keeps it.
export const VERSION = 'development';
// The saved run's own format, raised whenever its fields change.
export const FORMAT = 2;
const KEY = 'whiskerwanderlux.run';

// The 32-bit FNV-1a hash of what the game writes, taken chunk by chunk.
export function hashBytes(hash, bytes) {
  for (const byte of bytes) hash = Math.imul(hash ^ byte, 16777619) >>> 0;
  return hash;
}
export const HASH_START = 2166136261;

// Each answer is [bytes as Latin-1 text, echo]: the Latin-1 text keeps every byte as one
// character.
const latin1 = (bytes) => String.fromCharCode(...bytes);
const unlatin1 = (text) => Uint8Array.from(text, (ch) => ch.charCodeAt(0));

// run: its seed, answers, written and hash; more: the pager's place, or null; typing: the line
// being typed, {line, cursor}, or null.
export function save(run, more = null, typing = null) {
  const answers = run.answers.map(({bytes, echo}) => [latin1(bytes), echo]);
  try {
    sessionStorage.setItem(KEY, JSON.stringify({version: VERSION, seed: run.seed, answers,
                                                written: run.written, hash: run.hash, more, typing}));
  } catch {
    // Storage refused or full: the run goes on, and a reload starts afresh.
  }
}

export function forget() {
  sessionStorage.removeItem(KEY);
}

// The run saved in this tab for the seed, as {answers, written, hash, more, typing}; null if
// there is none; {outdated: true} if another version of the game saved it.
export function saved(seed) {
  let kept;
  try {
    kept = JSON.parse(sessionStorage.getItem(KEY));
  } catch {
    return null;
  }
  if (!kept || kept.seed !== seed) return null;
  if (kept.version !== VERSION) return {outdated: true};
  return {...kept, answers: kept.answers.map(([bytes, echo]) => ({bytes: unlatin1(bytes), echo}))};
}
