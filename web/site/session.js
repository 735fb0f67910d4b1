// The run kept in the tab, so that a reload or a return by Back or Forward goes on with it: its
// seed, the answers the game has read so far (the bytes of each read, with what the screen
// showed of them) and what the game had written by then, saved at every read in the tab's
// sessionStorage, which nothing outside the tab sees and which ends with it.

// The site's version, written in by the build: a run saved by another version is not replayed.
export const VERSION = 'development';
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

export function save(run) {
  const answers = run.answers.map(({bytes, echo}) => [latin1(bytes), echo]);
  try {
    sessionStorage.setItem(KEY, JSON.stringify({version: VERSION, seed: run.seed, answers,
                                                written: run.written, hash: run.hash}));
  } catch {
    // Storage refused or full: the run goes on, and a reload starts afresh.
  }
}

export function forget() {
  sessionStorage.removeItem(KEY);
}

// The run saved in this tab for the seed, as {answers, written, hash}; null if there
// is none, or if it was saved by another version of the site.
export function saved(seed) {
  let kept;
  try {
    kept = JSON.parse(sessionStorage.getItem(KEY));
  } catch {
    return null;
  }
  if (!kept || kept.seed !== seed || kept.version !== VERSION) return null;
  return {...kept, answers: kept.answers.map(([bytes, echo]) => ({bytes: unlatin1(bytes), echo}))};
}
