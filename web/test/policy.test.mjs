// The page's Content-Security-Policy: the page plays under its own policy, given as the page's
// <meta> element alone and as a header too, with nothing refused and the screen laid out.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {installScreenReader, launch, openPage, serveSite, site, waitForScreen} from './support.mjs';

const policy = readFileSync(join(site, 'index.html'), 'utf8')
  .match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)?.[1];

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

// Where each character of the screen's rows is drawn, against where its column is: the
// largest distance, in pixels, over the rows that hold text.
function misalignment() {
  const {terminal} = window.whiskerwanderlux;
  const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
  const cell = screen.width / terminal.cols;
  let worst = 0, characters = 0;
  for (const row of document.querySelectorAll('.xterm-rows > div')) {
    const walker = document.createTreeWalker(row, NodeFilter.SHOW_TEXT);
    let column = 0;
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      for (let i = 0; i < node.length; i++, column++) {
        if (node.data[i] === ' ' || node.data[i] === '\u00a0') continue;
        const range = document.createRange();
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        worst = Math.max(worst, Math.abs(range.getBoundingClientRect().left - screen.left - column * cell));
        characters++;
      }
    }
  }
  return {worst, characters};
}

describe('the Content-Security-Policy', () => {
  test('is strict: no eval, no inline script, wasm compiled, the styles it needs', () => {
    assert.ok(policy, 'index.html has a <meta> element with the policy');
    const directives = new Map(policy.split(';').map((part) => part.trim().split(/\s+/))
                                            .map(([name, ...values]) => [name, values]));
    assert.deepEqual(directives.get('default-src'), ["'self'"]);
    assert.deepEqual(directives.get('script-src'), ["'self'", "'wasm-unsafe-eval'"]);
    assert.deepEqual(directives.get('style-src'), ["'self'", "'unsafe-inline'"]);
    assert.ok(!policy.includes("'unsafe-eval'"));
    const html = readFileSync(join(site, 'index.html'), 'utf8');
    assert.deepEqual(html.match(/<script(?![^>]*\bsrc=)[^>]*>/g), null, 'no inline script');
  });

  for (const [how, headers] of [['as the page has it', {}], ['given as a header too', {'Content-Security-Policy': policy}]]) {
    test(`${how}, refuses nothing and the scan's columns are aligned`, {timeout: 60_000}, async (t) => {
      const server = await serveSite({headers});
      t.after(() => server.close());
      const {page, context, problems} = await openPage(browser, `${server.url}?seed=71`);
      await installScreenReader(page);
      await waitForScreen(page, 'Do you need instructions (y/n): ');
      await page.keyboard.type('n\n');
      await waitForScreen(page, 'Hit any key to accept command. ');
      await page.keyboard.type('\nsrs\n');
      await waitForScreen(page, 'Command? ', {count: 2});
      // The terminal draws its rows at the next frame.
      await page.waitForFunction(() => [...document.querySelectorAll('.xterm-rows > div')]
        .some((row) => row.textContent.includes('Dogstars Remaining')));
      const {worst, characters} = await page.evaluate(misalignment);
      // The selection is drawn as well.
      await page.evaluate(() => window.whiskerwanderlux.terminal.selectAll());
      await page.waitForFunction(() => document.querySelector('.xterm-selection div'));
      assert.ok(characters > 200, `${characters} characters on the screen`);
      assert.ok(worst < 1, `a character stands ${worst} px from its column`);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});
