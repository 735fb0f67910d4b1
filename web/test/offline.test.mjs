// The site installs, and plays with no network once it has been visited: its manifest, and its
// service worker, which keeps the site's files and gives way to a new version of the site.
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {writeServiceWorker} from '../tools/service-worker.mjs';
import {serve} from '../tools/serve.mjs';
import {installScreenReader, launch, openPage, root, site, skipUnless, waitForScreen} from './support.mjs';

const INSTRUCTIONS = 'Do you need instructions (y/n): ';
const HIT_ANY_KEY = 'Hit any key to accept command. ';

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

// Resolves once the page's service worker has kept the site and answers the page's requests.
const kept = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 20_000});

// The cache names of the site's versions that the browser keeps.
const caches = (page) => page.evaluate(() => globalThis.caches.keys());

describe('the manifest', () => {
  test('names the game, its icons, its colour and a window of its own', {timeout: 30_000}, async (t) => {
    const server = await serve(site);
    t.after(() => server.close());
    const {page, context, problems} = await openPage(browser, server.url);
    t.after(() => context.close());
    const href = await page.getAttribute('link[rel=manifest]', 'href');
    const response = await page.request.get(new URL(href, server.url).href);
    assert.equal(response.headers()['content-type'], 'application/manifest+json');
    const manifest = JSON.parse(await response.text());
    assert.equal(manifest.name, 'Whiskerwanderlux');
    assert.ok(manifest.short_name.length > 0 && manifest.short_name.length <= 12, manifest.short_name);
    assert.equal(manifest.display, 'standalone');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.equal(manifest.theme_color, await page.getAttribute('meta[name=theme-color]', 'content'));
    // Relative, so that the site installs from any folder.
    assert.equal(manifest.start_url, './');
    assert.equal(manifest.scope, './');
    for (const icon of manifest.icons) {
      const file = await page.request.get(new URL(icon.src, server.url).href);
      assert.equal(file.status(), 200, icon.src);
      assert.equal(file.headers()['content-type'], icon.type, icon.src);
    }
    assert.ok(manifest.icons.some((icon) => icon.sizes === 'any' && icon.type === 'image/svg+xml'));
    assert.ok(manifest.icons.some((icon) => icon.sizes === '192x192' && icon.type === 'image/png'));
    assert.deepEqual(problems, []);
  });

  test('is installable, by the browser\'s own criteria', {timeout: 30_000}, async (t) => {
    if (skipUnless(t, 'installing')) return;
    const server = await serve(site);
    t.after(() => server.close());
    const {page, context} = await openPage(browser, server.url);
    t.after(() => context.close());
    await kept(page);
    const cdp = await page.context().newCDPSession(page);
    const {errors} = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    // The tests' browser contexts are private windows, which install nothing.
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.map((error) => error.errorId).filter((id) => id !== 'in-incognito'), []);
  });
});

describe('with no network after the first visit', () => {
  for (const [base, query] of [['/', '?seed=71'], ['/games/whiskerwanderlux/', '?seed=71'], ['/', 'index.html?seed=71']]) {
    test(`a reload of ${query} plays, the site served at ${base}`, {timeout: 60_000}, async (t) => {
      const server = await serve(site, 0, {base});
      const {page, context, problems, requests} = await openPage(browser, `${server.url}${query}`);
      t.after(() => context.close());
      await kept(page);
      await server.close();
      await page.reload();
      await page.waitForFunction(() => window.whiskerwanderlux?.run);
      await installScreenReader(page);
      await waitForScreen(page, INSTRUCTIONS);
      await page.keyboard.type('n\n');
      await waitForScreen(page, HIT_ANY_KEY);
      assert.equal(await page.evaluate(() => window.whiskerwanderlux.run.seed), 71);
      assert.ok(requests.every((url) => url.startsWith(server.url)), 'no other host is asked');
      assert.deepEqual(problems, []);
    });
  }
});

describe('two copies of the site on one host', () => {
  test('each keeps its own files', {timeout: 60_000}, async (t) => {
    const folder = mkdtempSync(join(tmpdir(), 'whiskerwanderlux-sites-'));
    t.after(() => rmSync(folder, {recursive: true, force: true}));
    for (const copy of ['first', 'second']) cpSync(site, join(folder, copy), {recursive: true});
    const server = await serve(folder);
    t.after(() => server.close());
    const {page, context, problems} = await openPage(browser, `${server.url}first/?seed=71`);
    t.after(() => context.close());
    await kept(page);
    await page.goto(`${server.url}second/?seed=71`);
    await page.waitForFunction(() => window.whiskerwanderlux?.run);
    await kept(page);
    // The second copy's worker is active once it controls the page: the first one's cache stays.
    const names = await caches(page);
    assert.deepEqual(names.map((name) => name.split(' ')[1]).sort(), [`${server.url}first/`, `${server.url}second/`]);
    assert.deepEqual(problems, []);
  });
});

describe('a new version of the site', () => {
  test('replaces the one kept, at the next visit', {timeout: 60_000}, async (t) => {
    const copy = mkdtempSync(join(tmpdir(), 'whiskerwanderlux-site-'));
    t.after(() => rmSync(copy, {recursive: true, force: true}));
    cpSync(site, copy, {recursive: true});
    const server = await serve(copy);
    t.after(() => server.close());
    const {page, context, problems} = await openPage(browser, server.url);
    t.after(() => context.close());
    await kept(page);
    const [first] = await caches(page);
    assert.equal((await caches(page)).length, 1);

    // The new version: another title.
    const html = readFileSync(join(copy, 'index.html'), 'utf8');
    writeFileSync(join(copy, 'index.html'), html.replace('<title>Whiskerwanderlux</title>', '<title>Whiskerwanderlux, again</title>'));
    const version = await writeServiceWorker(join(root, 'web/site/sw.js'), copy);
    assert.ok(!first.endsWith(version));

    await page.goto(server.url);
    // The browser finds the new service worker at this visit, which keeps the new version.
    for (const until = Date.now() + 20_000; ;) {
      const names = await caches(page);
      if (names.length === 1 && names[0] !== first) break;
      assert.ok(Date.now() < until, `the caches are still ${names.join(', ')}`);
      await new Promise((resume) => setTimeout(resume, 50));
    }
    assert.ok((await caches(page))[0].endsWith(` ${version}`));
    await page.goto(server.url);
    assert.equal(await page.evaluate(() => document.title), 'Whiskerwanderlux, again');
    assert.deepEqual(problems, []);
  });
});
