// What the page's browser tests and its benchmark share: the site served on 127.0.0.1, a browser
// of Debian's driven headless, the native program as the oracle, and the screen read back.
//
// The browser is WHISKERWANDERLUX_BROWSER: chromium (the default), driven by playwright-core, or
// firefox, Debian's firefox-esr driven by puppeteer-core over WebDriver BiDi behind the same
// interface (./firefox.mjs). `make web-test` runs the tests once in each.
import {spawnSync} from 'node:child_process';
import {accessSync, constants, readFileSync, readdirSync} from 'node:fs';
import {delimiter, dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

import {launchFirefox} from './firefox.mjs';

import {serve} from '../tools/serve.mjs';

export const root = dirname(dirname(dirname(fileURLToPath(import.meta.url))));
export const site = join(root, 'build-web/site');
export const program = join(root, 'build/whiskerwanderlux');

export const browserName = process.env.WHISKERWANDERLUX_BROWSER ?? 'chromium';
if (!['chromium', 'firefox'].includes(browserName)) {
  throw new Error(`WHISKERWANDERLUX_BROWSER is ${browserName}: chromium or firefox`);
}

// What a test needs that one of the browsers cannot do as the tests drive it, with the reason.
const lacking = {
  firefox: {
    'accessibility tree': 'firefox-esr over WebDriver BiDi shows no accessibility tree',
    touch: 'firefox-esr over WebDriver BiDi emulates no touch screen',
    installing: 'firefox-esr installs no web apps',
    'going back': 'firefox-esr driven over WebDriver BiDi does not always go back to the page before at history.back()',
  },
  chromium: {},
};

// Skips the test, with its reason, when the browser cannot do what it needs; returns whether
// it did: `if (skipUnless(t, 'touch')) return;`.
export function skipUnless(t, need) {
  const reason = lacking[browserName][need];
  if (reason) t.skip(reason);
  return Boolean(reason);
}

// A program found on PATH, or in the variable that names it.
function executable(variable, names) {
  if (process.env[variable]) return process.env[variable];
  for (const name of names) {
    for (const dir of (process.env.PATH ?? '').split(delimiter)) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {
        // not in this directory
      }
    }
  }
  throw new Error(`${names[0]} is not on PATH: install Debian's ${names[0]} or set ${variable}`);
}

export const chromiumPath = () => executable('WHISKERWANDERLUX_CHROMIUM', ['chromium']);
export const firefoxPath = () => executable('WHISKERWANDERLUX_FIREFOX', ['firefox-esr', 'firefox']);

// The browser, headless, with a fresh profile; `chromiumArgs` are Chromium's own switches.
export function launch(chromiumArgs = []) {
  if (browserName === 'firefox') return launchFirefox(firefoxPath());
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', ...chromiumArgs],
  });
}

// The site, served for one test file; close() stops the server.
export const serveSite = (options) => serve(site, 0, options);

// The native program's standard output for a seed and an input.
export function nativeOutput(seed, input) {
  const run = spawnSync(program, ['--seed', String(seed)], {input, maxBuffer: 1 << 28});
  if (run.status !== 0) throw new Error(`${program} --seed ${seed} exited with ${run.status}`);
  return run.stdout;
}

// The recorded sessions: the fuzz corpus (four bytes of seed, little-endian, then the input)
// and the golden sessions (a seed and an input).
export function sessions() {
  const list = [];
  const corpus = join(root, 'fuzz/corpus');
  for (const name of readdirSync(corpus).sort()) {
    const bytes = readFileSync(join(corpus, name));
    list.push({name: `corpus/${name}`, seed: bytes.readUInt32LE(0), input: bytes.subarray(4)});
  }
  const golden = join(root, 'tests/golden');
  for (const name of readdirSync(golden, {withFileTypes: true}).filter((e) => e.isDirectory())) {
    const dir = join(golden, name.name);
    list.push({name: `golden/${name.name}`, seed: Number(readFileSync(join(dir, 'seed'), 'utf8').trim()),
               input: readFileSync(join(dir, 'input'))});
  }
  return list;
}

// A page in a context of its own, with everything it reports to the console, every error and
// every request kept; it is returned once the game runs, or once loaded if `started` is false.
// `init`, a function, runs in the page before its own scripts.
export async function openPage(browser, url, options = {}, {started = true, init = null} = {}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const problems = [];
  const requests = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') {
      problems.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  page.on('request', (request) => requests.push(request.url()));
  await page.addInitScript(reportViolations);
  if (init) await page.addInitScript(init);
  await page.goto(url);
  if (started) await page.waitForFunction(() => window.whiskerwanderlux?.run);
  return {page, context, problems, requests};
}

// Whatever the page's Content-Security-Policy refuses is reported to the console as an error.
function reportViolations() {
  addEventListener('securitypolicyviolation', (event) => {
    console.error(`Content-Security-Policy refuses ${event.blockedURI || 'something'} (${event.effectiveDirective})`);
  });
}

// The screen's lines as the player reads them: the rows the terminal wrapped are joined to the
// rows they continue, blanks at the ends of lines and empty lines at the end are dropped. The
// screen is read once the terminal has taken everything written to it.
export function screen(page) {
  return page.evaluate(() => new Promise((done) => {
    const {terminal} = window.whiskerwanderlux;
    terminal.write('', () => done(window.screenLines(terminal)));
  }));
}

// Installs the page-side reader of the screen, shared by screen() and waitForScreen().
export async function installScreenReader(page) {
  await page.evaluate(() => {
    window.screenLines = (terminal) => {
      const buffer = terminal.buffer.active;
      const lines = [];
      for (let i = 0; i < buffer.length; i++) {
        const row = buffer.getLine(i);
        const text = row.translateToString(true);
        if (row.isWrapped) lines[lines.length - 1] += text;
        else lines.push(text);
      }
      while (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
      return lines.map((line) => line.trimEnd());
    };
  });
}

// Waits until the screen's last line is `last` (blanks at its end dropped) and `text` shows
// on the screen `count` times in all, as lines that begin with it.
export async function waitForScreen(page, last, {text = last, count = 1} = {}) {
  await page.waitForFunction(([last, text, count]) => {
    const lines = window.screenLines(window.whiskerwanderlux.terminal);
    return lines.at(-1) === last.trimEnd() &&
      lines.filter((line) => line.startsWith(text.trimEnd())).length >= count;
  }, [last, text, count], {polling: 'raf'});
}

export const decode = (bytes) => Buffer.from(bytes).toString('latin1');
