// Debian's firefox-esr driven over WebDriver BiDi by puppeteer-core, behind the part of
// playwright-core's interface that the page's tests and benchmark use, so that one test drives
// either browser. Each browser context starts as playwright's does: 1280 x 720, scale 1.
// One difference stays: a waitForFunction predicate must not be async, since playwright takes
// the promise it returns as true at once.
import puppeteer from 'puppeteer-core';

const DEFAULT_VIEWPORT = {width: 1280, height: 720};

export async function launchFirefox(executablePath) {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath,
    headless: true,
    // A fresh profile each launch: puppeteer makes one in the temporary folder and removes it.
    // The clipboard is the page's to read, as a permission granted to it lets it be elsewhere.
    extraPrefsFirefox: {'dom.events.testing.asyncClipboard': true},
  });
  return {
    newContext: (options) => newContext(browser, options),
    async newPage(options) {
      const context = await newContext(browser, options);
      const page = await context.newPage();
      page.closesContext = true;
      return page;
    },
    close: () => browser.close(),
  };
}

async function newContext(browser, options = {}) {
  const context = await browser.createBrowserContext();
  const viewport = {
    ...(options.viewport ?? DEFAULT_VIEWPORT),
    deviceScaleFactor: options.deviceScaleFactor ?? 1,
    isMobile: options.isMobile ?? false,
    hasTouch: options.hasTouch ?? false,
  };
  const wrapper = {
    async newPage() {
      const page = await context.newPage();
      await page.setViewport(viewport);
      return wrapPage(page, wrapper, viewport);
    },
    // The profile's preferences already let pages use the clipboard.
    async grantPermissions(permissions) {
      const others = permissions.filter((name) => !name.startsWith('clipboard-'));
      if (others.length > 0) throw new Error(`firefox-esr is granted no ${others.join(', ')}`);
    },
    close: () => context.close(),
  };
  return wrapper;
}

const CONSOLE_TYPES = {warn: 'warning'};

function wrapPage(page, context, viewport) {
  const wrapper = {
    context: () => context,
    on(event, handler) {
      if (event === 'console') {
        page.on('console', (message) => handler({
          type: () => CONSOLE_TYPES[message.type()] ?? message.type(),
          text: () => message.text(),
        }));
      } else {
        page.on(event, handler);
      }
    },
    addInitScript: (script) => page.evaluateOnNewDocument(script),
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    url: () => page.url(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    waitForFunction: (fn, arg, options = {}) =>
      page.waitForFunction(fn, {polling: options.polling ?? 'raf', timeout: options.timeout ?? 30_000}, arg),
    async waitForURL(wanted, {timeout = 30_000} = {}) {
      const matches = typeof wanted === 'function' ? wanted : (url) => url.href === String(wanted);
      const until = Date.now() + timeout;
      while (!matches(new URL(page.url()))) {
        if (Date.now() > until) throw new Error(`waitForURL: still at ${page.url()}`);
        await new Promise((resume) => setTimeout(resume, 20));
      }
      await page.waitForFunction(() => document.readyState === 'complete', {timeout});
    },
    keyboard: {
      type: (text) => page.keyboard.type(text),
      press: (keys) => pressChord(page.keyboard, keys),
      insertText: (text) => page.keyboard.sendCharacter(text),
    },
    mouse: {
      move: (x, y, options) => page.mouse.move(x, y, options),
      down: (options) => page.mouse.down(options),
      up: (options) => page.mouse.up(options),
    },
    textContent: (selector) => page.$eval(selector, (element) => element.textContent),
    getAttribute: (selector, name) => page.$eval(selector, (element, name) => element.getAttribute(name), name),
    isVisible: (selector) => page.evaluate(visible, selector),
    isHidden: async (selector) => !(await page.evaluate(visible, selector)),
    locator: (selector) => ({
      boundingBox: async () => (await page.$(selector))?.boundingBox() ?? null,
    }),
    tap: (selector) => page.tap(selector),
    click: (selector) => page.click(selector),
    setViewportSize: (size) => page.setViewport({...viewport, ...size}),
    screenshot: (options) => page.screenshot(options),
    request: {get: requestGet},
    close: async () => {
      await page.close();
      if (wrapper.closesContext) await context.close();
    },
  };
  return wrapper;
}

// As playwright sees it: an element is visible when it has a box and is not visibility:hidden.
function visible(selector) {
  const element = document.querySelector(selector);
  return element !== null && element.getClientRects().length > 0 &&
    getComputedStyle(element).visibility !== 'hidden';
}

// "Control+d", "Shift+Tab": the modifiers held down around the last key.
async function pressChord(keyboard, chord) {
  const keys = chord.length > 1 ? chord.split('+') : [chord];
  const key = keys.pop() || '+';
  for (const modifier of keys) await keyboard.down(modifier);
  await keyboard.press(key);
  for (const modifier of keys.reverse()) await keyboard.up(modifier);
}

// A request from the test itself, as playwright's page.request makes one.
async function requestGet(url) {
  const response = await fetch(url);
  const body = Buffer.from(await response.arrayBuffer());
  return {
    status: () => response.status,
    headers: () => Object.fromEntries(response.headers),
    text: async () => body.toString('utf8'),
  };
}
