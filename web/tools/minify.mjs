// How the site's scripts are minified: the page's own (licence comments are theirs), and the
// terminal's modules from npm, minified again, their licence comments kept.
import {minify} from 'terser';

export async function minifyScript(text, {keepLicences = false} = {}) {
  const format = keepLicences ? {comments: /@license|Copyright/} : {};
  const {code} = await minify(text, {module: true, ecma: 2020, format});
  return code + '\n';
}
