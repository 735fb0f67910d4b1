// The site's service worker: it keeps the site's files from the first visit on, so that the
// page loads and plays with no network, and serves them from its cache. Each version of the
// site has a cache of its own, named by a hash of the site's files (web/tools/build-site.mjs
// writes VERSION and FILES); a new version, found by the browser at a visit, is fetched whole,
// takes over at once and drops the caches of the versions before it under the same scope.
const VERSION = 'unbuilt';
const FILES = [];

const PREFIX = `whiskerwanderlux ${self.registration.scope} `;
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((file) => new Request(file, {cache: 'no-cache'})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE)
                           .map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

// The folder and index.html, whatever their query (?seed=N), are the page; anything that the
// cache does not hold is asked of the network.
self.addEventListener('fetch', (event) => {
  const {request} = event;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  const file = new URL(request.url).pathname.slice(new URL(self.registration.scope).pathname.length);
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(file === '' || file === 'index.html' ? './' : request);
    return kept ?? fetch(request);
  })());
});
