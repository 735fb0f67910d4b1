// The tests drive the browser that they are run for, and a test that needs what this browser
// cannot do is skipped with its reason.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {browserName, launch, openPage, serveSite, skipUnless} from './support.mjs';

let browser, server;
before(async () => {
  [browser, server] = await Promise.all([launch(), serveSite()]);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test(`the page runs in ${browserName}`, async () => {
  const {page, context, problems} = await openPage(browser, server.url);
  const agent = await page.evaluate(() => navigator.userAgent);
  assert.match(agent, browserName === 'firefox' ? /Firefox\/\d+/ : /Chrome\/\d+/);
  assert.doesNotMatch(agent, browserName === 'firefox' ? /Chrome/ : /Firefox/);
  assert.deepEqual(problems, []);
  await context.close();
});

test('keys held down with others reach the page as chords', async () => {
  const {page, context} = await openPage(browser, server.url);
  await page.evaluate(() => {
    window.chords = [];
    addEventListener('keydown', (event) => {
      if (!['Control', 'Shift'].includes(event.key)) {
        window.chords.push(`${event.ctrlKey ? 'Control+' : ''}${event.shiftKey ? 'Shift+' : ''}${event.key}`);
      }
    }, true);
  });
  for (const chord of ['Control+d', 'Enter', 'a', 'Shift+Tab']) await page.keyboard.press(chord);
  assert.deepEqual(await page.evaluate(() => window.chords), ['Control+d', 'Enter', 'a', 'Shift+Tab']);
  await context.close();
});

test('a touch screen is emulated', async (t) => {
  if (skipUnless(t, 'touch')) return;
  const {page, context} = await openPage(browser, server.url, {viewport: {width: 390, height: 844}, hasTouch: true, isMobile: true});
  assert.ok(await page.evaluate(() => navigator.maxTouchPoints > 0 && matchMedia('(pointer: coarse)').matches));
  await context.close();
});
