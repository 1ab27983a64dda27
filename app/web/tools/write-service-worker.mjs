// node write-service-worker.mjs SITE_DIR TEMPLATE
// Writes SITE_DIR/sw.js from the template: every file of the site (but the worker itself)
// to cache, and a version hashed from their contents.
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { minifyScript } from './minify.mjs';

const [site, template] = process.argv.slice(2);
if (!site || !template) {
  console.error('usage: write-service-worker.mjs SITE_DIR TEMPLATE');
  process.exit(2);
}

function list(dir) {
  return readdirSync(dir).sort().flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? list(path) : [path];
  });
}

const hash = createHash('sha256');
const files = ['./'];
for (const path of list(site)) {
  const name = relative(site, path).split('\\').join('/');
  // The compressed copies are the server's business: the browser sees the plain names.
  if (name === 'sw.js' || name.endsWith('.map') || name.endsWith('.gz') || name.endsWith('.br')) continue;
  // The store's pictures are fetched only when the browser offers to install the game.
  if (name.startsWith('screenshots/')) continue;
  hash.update(name).update(readFileSync(path));
  files.push(name);
}
const version = hash.digest('hex').slice(0, 16);
const text = readFileSync(template, 'utf8')
  .replace('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(files));
writeFileSync(join(site, 'sw.js'), minifyScript(text));
console.log(`service worker: ${files.length} entries, version ${version}`);
