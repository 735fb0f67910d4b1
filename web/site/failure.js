// When a file of the site cannot be loaded, the page says so once, in plain words, with what a
// host should check. A classic script, loaded before the page's modules, so that it is there
// when one of them fails: a stylesheet or a module that fails, or the whole graph of modules
// that the page's script imports, fires an error at its element; the page reports the game's
// own files that fail (game.wasm) with whiskerwanderluxFailed().
(() => {
  const TYPES = [
    [/\.m?js$/, /^(text|application)\/(x-)?(javascript|ecmascript)\b/, 'a JavaScript type such as text/javascript'],
    [/\.wasm$/, /^application\/wasm\b/, 'application/wasm'],
    [/\.css$/, /^text\/css\b/, 'text/css'],
  ];
  const HOST_ADVICE = 'If you host this page: every file of the site must be served beside ' +
    'index.html, .mjs and .js files with the type text/javascript, .wasm files with the type ' +
    'application/wasm and .css files with the type text/css.';
  let reported = false;

  // The files the page loads: its stylesheets, scripts and preloaded modules, and the game.
  function files() {
    const named = [...document.querySelectorAll('link[rel=stylesheet], link[rel=modulepreload], link[rel=preload], script[src]')]
      .map((element) => element.getAttribute('href') ?? element.getAttribute('src'));
    return [...new Set(named)];
  }

  // What is wrong with one file as the server gives it, or null.
  async function fault(file) {
    let response;
    try {
      response = await fetch(file, {cache: 'no-store'});
    } catch {
      return `${file} could not be fetched (the server did not answer)`;
    }
    if (!response.ok) return `${file} could not be loaded (the server answered ${response.status})`;
    const type = response.headers.get('Content-Type') ?? '';
    const [, pattern, wanted] = TYPES.find(([name]) => name.test(file)) ?? [];
    if (pattern && !pattern.test(type)) {
      return `${file} was served with the type ${type || '(none)'}, where ${wanted} is needed`;
    }
    return null;
  }

  async function report() {
    if (reported) return;
    reported = true;
    const faults = (await Promise.all(files().map(fault))).filter(Boolean);
    const what = faults.length > 0 ? `${faults.join('; ')}.` :
      'a file of the site could not be loaded (is the network down?).';
    show(`The game could not be started: ${what} ${HOST_ADVICE}`);
  }

  function show(text) {
    if (document.readyState === 'loading') {
      document.addEventListener('DOMContentLoaded', () => show(text));
      return;
    }
    const message = document.getElementById('failure');
    message.textContent = text;
    message.hidden = false;
  }

  addEventListener('error', (event) => {
    if (event.target instanceof HTMLLinkElement || event.target instanceof HTMLScriptElement) report();
  }, true);
  // Some browsers refuse a stylesheet of another type without an error: it has no rules.
  addEventListener('load', () => {
    const refused = (link) => link.sheet === null || link.sheet.cssRules.length === 0;
    if ([...document.querySelectorAll('link[rel=stylesheet]')].some(refused)) report();
  });
  window.whiskerwanderluxFailed = report;
})();
