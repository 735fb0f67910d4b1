// The seed of a run: the galaxy it plays. The same seed and the same answers play the same game,
// in the page and in the program (its --seed option).

export const LARGEST_SEED = 4294967295;

// The seed written in the page's address (?seed=N), as --seed reads it: decimal digits only,
// from 0 to 4294967295; null for anything else.
export function parseSeed(text) {
  if (!/^[0-9]+$/.test(text)) return null;
  const value = Number(text);
  return value <= LARGEST_SEED ? value : null;
}

// A fresh seed for every run; the clock would repeat within a second.
export function randomSeed() {
  return crypto.getRandomValues(new Uint32Array(1))[0];
}
