// The page's budgets, measured on the built site (make web) in headless Chromium:
//
//   node web/bench.mjs         the site's size, the time to the first question on a cold load
//                              and on a reload that the service worker serves, 100 runs' memory
//   node web/bench.mjs --ci    the size, and the times against twice their budgets
//
// Exits with status 1 when a budget is missed.
import {readFileSync, readdirSync} from 'node:fs';
import {availableParallelism} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {launch, serveSite, site} from './test/support.mjs';

const ci = process.argv.includes('--ci');
const SIZE_BUDGET = 164_000;     // bytes, gzip, the whole site
const TIME_BUDGET = 300;         // ms, navigation to the instructions question, median
const KEPT_TIME_BUDGET = 150;    // ms, the same for a reload served by the service worker
const HEAP_BUDGET = 2 * 1048576; // bytes of JavaScript heap grown over 100 runs
const LOADS = 5, RUNS = 100;

const missed = [];
const check = (what, figure, budget, unit) => {
  const ok = figure <= budget;
  if (!ok) missed.push(what);
  console.log(`${what}: ${figure} ${unit} (budget ${budget} ${unit}) ${ok ? 'ok' : 'MISSED'}`);
};

console.log(`${availableParallelism()} cores`);
const median = (figures) => [...figures].sort((a, b) => a - b)[Math.floor(figures.length / 2)];

// The site's size: every file gzipped at the highest level, as a host would serve it.
let total = 0;
for (const name of readdirSync(site).sort()) {
  const bytes = readFileSync(join(site, name));
  const zipped = gzipSync(bytes, {level: 9}).length;
  total += zipped;
  console.log(`  ${name.padEnd(21)} ${String(bytes.length).padStart(7)} bytes, ${String(zipped).padStart(6)} gzip`);
}
check('site, gzip', total, SIZE_BUDGET, 'bytes');

const [browser, server] = await Promise.all([launch(['--js-flags=--expose-gc']), serveSite()]);
try {
  // Cold loads: each in a context of its own, with an empty cache.
  const times = [];
  for (let i = 0; i < LOADS; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(server.url);
    const handle = await page.waitForFunction(() =>
      performance.getEntriesByName('instructions-question')[0]?.startTime);
    times.push(Math.round(await handle.jsonValue()));
    await context.close();
  }
  console.log(`  loads: ${times.join(', ')} ms`);
  check('navigation to the instructions question, median of 5 cold loads', median(times),
        ci ? 2 * TIME_BUDGET : TIME_BUDGET, 'ms');

  // Reloads once the service worker keeps the site: one context, its first load not counted.
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const kept = [];
  for (let i = 0; i < LOADS; i++) {
    await page.reload();
    const handle = await page.waitForFunction(() =>
      performance.getEntriesByName('instructions-question')[0]?.startTime);
    kept.push(Math.round(await handle.jsonValue()));
    if (!(await page.evaluate(() => performance.getEntriesByType('navigation')[0].workerStart > 0))) {
      throw new Error('a reload was not served by the service worker');
    }
  }
  await context.close();
  console.log(`  reloads: ${kept.join(', ')} ms`);
  check('navigation to the instructions question, median of 5 reloads served by the service worker',
        median(kept), ci ? 2 * KEPT_TIME_BUDGET : KEPT_TIME_BUDGET, 'ms');

  if (!ci) {
    // Fresh runs in one page, each a short game: no instructions, the orders accepted, xxx,
    // the offer refused; then Enter for the next run.
    const page = await browser.newPage();
    await page.goto(server.url);
    const cdp = await page.context().newCDPSession(page);
    const heap = async () => {
      await page.evaluate(() => window.gc());
      return (await cdp.send('Runtime.getHeapUsage')).usedSize;
    };
    // A run answers what each read asks, as a person would, until the game has ended (a game
    // may end before its first command, at the Dogstars' first shots).
    const answers = [['Do you need instructions (y/n): ', 'n'], ['Command? ', 'xxx'], ['', 'no']];
    const play = async () => {
      for (let answered = 0; ; answered++) {
        const waiting = await page.waitForFunction((answered) => {
          const {run} = window.whiskerwanderlux;
          if (run.status !== null) return 'ended';
          if (run.reads.length <= answered) return false;
          const output = new TextDecoder().decode(run.output());
          return output.slice(output.lastIndexOf('\n') + 1);
        }, answered);
        const prompt = await waiting.jsonValue();
        if (prompt === 'ended') break;
        const [, keys] = answers.find(([shown]) => prompt.endsWith(shown));
        await page.keyboard.type(prompt.startsWith('Hit any key') ? '\n' : keys + '\n');
      }
      await page.evaluate(() => window.whiskerwanderlux.run.finished);
    };
    await page.waitForFunction(() => performance.getEntriesByName('instructions-question').length);
    await play();
    const before = await heap();
    const started = Date.now();
    for (let run = 0; run < RUNS; run++) {
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => window.whiskerwanderlux.run.status === null);
      await play();
    }
    const seconds = (Date.now() - started) / 1000;
    const after = await heap();
    console.log(`  heap after the first run ${before} bytes, after ${RUNS} more ${after} bytes` +
                ` (${seconds.toFixed(1)} s for the runs)`);
    check(`JavaScript heap grown over ${RUNS} fresh runs`, after - before, HEAP_BUDGET, 'bytes');
  }
} finally {
  await browser.close();
  await server.close();
}

if (missed.length > 0) {
  console.log(`missed: ${missed.join('; ')}`);
  process.exit(1);
}
console.log('all budgets hold');
