// node minify-page.mjs PAGE OUT: writes the page into the site minified (minify.mjs).
import { readFileSync, writeFileSync } from 'node:fs';
import { minifyPage } from './minify.mjs';

const [page, out] = process.argv.slice(2);
if (!page || !out) {
  console.error('usage: minify-page.mjs PAGE OUT');
  process.exit(2);
}
writeFileSync(out, minifyPage(readFileSync(page, 'utf8')));
