// The service worker of a built site: web/site/sw.js with the site's version, a hash of every
// other file of the site, and the list of the files it keeps.
import {createHash} from 'node:crypto';
import {readFileSync, readdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {minify} from 'terser';

export async function writeServiceWorker(source, site) {
  const files = readdirSync(site).filter((name) => name !== 'sw.js').sort();
  const hash = createHash('sha256');
  for (const name of files) {
    const bytes = readFileSync(join(site, name));
    hash.update(`${name}\0${bytes.length}\0`).update(bytes);
  }
  const version = hash.digest('hex').slice(0, 16);
  const kept = ['./', ...files.filter((name) => name !== 'index.html')];
  const text = readFileSync(source, 'utf8')
    .replace("const VERSION = 'unbuilt';", `const VERSION = '${version}';`)
    .replace('const FILES = [];', `const FILES = ${JSON.stringify(kept)};`);
  if (!text.includes(version) || !text.includes('"./"')) throw new Error(`${source}: no VERSION or FILES to fill in`);
  const {code} = await minify(text, {ecma: 2020});
  writeFileSync(join(site, 'sw.js'), code + '\n');
  return version;
}
