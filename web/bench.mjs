// The page's budgets, measured on the built site (make web) in headless Chromium:
//
//   node web/bench.mjs         the site's size; the time to the first question, on a cold load and
//                              on a reload that the service worker serves, each as a ratio to a
//                              plain page that holds the same question as text, served alike in
//                              the same run (absolute times drift with the machine's load); 100
//                              runs' memory
//   node web/bench.mjs --ci    the size, and the ratios against twice their budgets
//
// Exits with status 1 when a budget is missed.
import {mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {availableParallelism, tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {serve} from './tools/serve.mjs';
import {launch, serveSite, site} from './test/support.mjs';

const ci = process.argv.includes('--ci');
const SIZE_BUDGET = 164_000;     // bytes, gzip, the whole site
const RATIO_BUDGET = 10;         // the first question, cold, against the plain page's
const KEPT_RATIO_BUDGET = 5;     // the same for reloads served by the service workers
const HEAP_BUDGET = 2 * 1048576; // bytes of JavaScript heap grown over 100 runs
const LOADS = 7, RUNS = 100;

// The plain page: the instructions question as text, marked once it is drawn as the game's page
// marks it, with a service worker that keeps its two files as the site's keeps the site's.
const PLAIN = {
  'index.html': `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Plain</title><script src="plain.js"></script></head>
<body><pre>Do you need instructions (y/n): </pre></body></html>
`,
  'plain.js': `addEventListener('DOMContentLoaded', () => requestAnimationFrame(() => performance.mark('instructions-question')));
addEventListener('load', () => navigator.serviceWorker.register('sw.js'));
`,
  'sw.js': `const FILES = ['./', 'plain.js'];
self.addEventListener('install', (event) => event.waitUntil(caches.open('plain').then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting())));
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (event) => event.respondWith(caches.open('plain').then((cache) =>
  cache.match(new URL(event.request.url).pathname.endsWith('/') ? './' : event.request)).then((kept) => kept ?? fetch(event.request))));
`,
};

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

const plainFolder = mkdtempSync(join(tmpdir(), 'whiskerwanderlux-plain-'));
for (const [name, text] of Object.entries(PLAIN)) writeFileSync(join(plainFolder, name), text);
const [browser, server, plain] = await Promise.all([launch(['--js-flags=--expose-gc']), serveSite(), serve(plainFolder)]);
const question = (page) => page.waitForFunction(() => performance.getEntriesByName('instructions-question')[0]?.startTime)
  .then(async (handle) => Math.round(await handle.jsonValue()));
try {
  // Cold loads, the game's page and the plain page in turn: each in a context of its own, with
  // an empty cache.
  const cold = {game: [], plain: []};
  for (let i = 0; i < LOADS; i++) {
    for (const [which, url] of [['game', server.url], ['plain', plain.url]]) {
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(url);
      cold[which].push(await question(page));
      await context.close();
    }
  }
  // Reloads once each service worker keeps its page: one context each, the first load not
  // counted, the two pages in turn.
  const pages = {};
  for (const [which, url] of [['game', server.url], ['plain', plain.url]]) {
    const context = await browser.newContext();
    pages[which] = await context.newPage();
    await pages[which].goto(url);
    await pages[which].waitForFunction(() => navigator.serviceWorker.controller !== null);
  }
  const kept = {game: [], plain: []};
  for (let i = 0; i < LOADS; i++) {
    for (const which of ['game', 'plain']) {
      const page = pages[which];
      await page.reload();
      kept[which].push(await question(page));
      if (!(await page.evaluate(() => performance.getEntriesByType('navigation')[0].workerStart > 0))) {
        throw new Error(`a reload of the ${which} page was not served by its service worker`);
      }
    }
  }
  for (const page of Object.values(pages)) await page.context().close();
  const ratio = (figures) => Math.round(median(figures.game) / median(figures.plain) * 10) / 10;
  for (const [what, figures, budget] of [['cold loads', cold, RATIO_BUDGET], ['reloads served by the service worker', kept, KEPT_RATIO_BUDGET]]) {
    console.log(`  ${what}: the game's page ${figures.game.join(', ')} ms (median ${median(figures.game)}), ` +
                `the plain page ${figures.plain.join(', ')} ms (median ${median(figures.plain)})`);
    check(`the instructions question, ${what}, median of ${LOADS}, against the plain page`, ratio(figures),
          ci ? 2 * budget : budget, 'x');
  }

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
  await plain.close();
  rmSync(plainFolder, {recursive: true, force: true});
}

if (missed.length > 0) {
  console.log(`missed: ${missed.join('; ')}`);
  process.exit(1);
}
console.log('all budgets hold');
