// When the page cannot do its work, it says so in plain words, naming the cause and what a host
// should check: a file of the site that cannot be loaded or comes with the wrong type, and a
// Content-Security-Policy of the host's that refuses what the page needs. A classic script,
// loaded before the page's modules, so that it is there when one of them fails: a stylesheet
// or a module that fails, or the whole graph of modules that the page's script imports, fires
// an error at its element; the page reports the game's own failures through
// whiskerwanderluxFailure. Each cause has one sentence of the message, shown once.
(() => {
  const TYPES = [
    [/\.m?js$/, /^(text|application)\/(x-)?(javascript|ecmascript)\b/, 'a JavaScript type such as text/javascript'],
    [/\.wasm$/, /^application\/wasm\b/, 'application/wasm'],
    [/\.css$/, /^text\/css\b/, 'text/css'],
  ];
  const HOST_ADVICE = 'If you host this page: every file of the site must be served beside ' +
    'index.html, .mjs and .js files with the type text/javascript, .wasm files with the type ' +
    'application/wasm and .css files with the type text/css.';
  // The policy the page carries in its <meta> element, which a host's own policy must allow.
  const policy = () => document.querySelector('meta[http-equiv=Content-Security-Policy]')?.content ?? '';
  const messages = new Map(); // the message's sentences, by their cause
  const refused = new Set();  // what the host's policy refused, as "directive (what)"
  let failed = false;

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
    return typeFault(file, response.headers.get('Content-Type') ?? '');
  }

  function typeFault(file, type) {
    const [, pattern, wanted] = TYPES.find(([name]) => name.test(file)) ?? [];
    if (pattern && !pattern.test(type)) {
      return `${file} was served with the type ${type || '(none)'}, where ${wanted} is needed`;
    }
    return null;
  }

  const policyFault = () => `the host's Content-Security-Policy refuses ${[...refused].join(', ')}; ` +
    `the page needs a policy that allows as much as its own: ${policy()}`;

  // The game cannot start: the files at fault, or the host's policy, are named.
  let faults = null; // once the game has failed: what is wrong with the site's files
  async function report() {
    if (failed) return;
    failed = true;
    messages.delete('policy');
    faults = (await Promise.all(files().map(fault))).filter(Boolean);
    startMessage();
  }

  function startMessage() {
    if (refused.size > 0) return show('start', `The game could not be started: ${policyFault()}.`);
    const what = faults.length > 0 ? `${faults.join('; ')}.` :
      'a file of the site could not be loaded (is the network down?).';
    show('start', `The game could not be started: ${what} ${HOST_ADVICE}`);
  }

  // A stylesheet that did not load: the game plays, but not as it should look.
  async function stylesheet(file) {
    if (failed || messages.has(file)) return;
    messages.set(file, '');
    const what = (await fault(file)) ?? `${file} could not be loaded`;
    show(file, `The game plays, but without its styles: ${what}. ${HOST_ADVICE}`);
  }

  function show(cause, text) {
    messages.set(cause, text);
    if (document.readyState === 'loading') {
      document.addEventListener('DOMContentLoaded', draw, {once: true});
      return;
    }
    draw();
  }

  function draw() {
    const message = document.getElementById('failure');
    message.querySelector('.text').textContent = [...messages.values()].filter(Boolean).join(' ');
    message.hidden = false;
  }

  addEventListener('error', (event) => {
    const {target} = event;
    if (target instanceof HTMLLinkElement && target.rel === 'stylesheet') stylesheet(target.getAttribute('href'));
    else if (target instanceof HTMLLinkElement || target instanceof HTMLScriptElement) report();
  }, true);
  // Some browsers refuse a stylesheet of another type without an error: it has no rules.
  addEventListener('load', () => {
    for (const link of document.querySelectorAll('link[rel=stylesheet]')) {
      if (link.sheet === null || link.sheet.cssRules.length === 0) stylesheet(link.getAttribute('href'));
    }
  });
  // The page's own policy allows all it needs: what is refused, a host's policy refused.
  addEventListener('securitypolicyviolation', (event) => {
    if (event.disposition !== 'enforce') return;
    const blocked = /^[a-z-]+$/.test(event.blockedURI) ? event.blockedURI : event.blockedURI.split('/').pop();
    refused.add(`${event.effectiveDirective} (${blocked || 'inline'})`);
    if (faults !== null) startMessage();
    else if (!failed) show('policy', `The game cannot draw its screen as it should: ${policyFault()}.`);
  });

  // Every note above the terminal (a notice, a failure, the narrow screen's line) has a button
  // that dismisses it; the keys go back to the terminal.
  addEventListener('click', (event) => {
    const note = event.target.closest?.('.note');
    if (!note || !event.target.closest('.dismiss')) return;
    note.hidden = true;
    note.dataset.dismissed = 'yes';
    document.querySelector('#terminal textarea')?.focus();
  });

  window.whiskerwanderluxFailure = {
    // The game could not be started.
    failed: report,
    // game.wasm as the page fetched it came with this type: a wrong one is named.
    wasmType(type) {
      const what = typeFault('game.wasm', type);
      if (what) show('wasm', `The game plays, but it is compiled more slowly: ${what}. ${HOST_ADVICE}`);
    },
  };
})();
