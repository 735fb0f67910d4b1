// Once the page has loaded, its service worker (sw.js) keeps the site for visits with no network.
if ('serviceWorker' in navigator) {
  addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch(() => {
      // Without it the page plays as well, only not offline.
    });
  });
}
