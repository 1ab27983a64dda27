// node precompress.mjs SITE_DIR
// Writes NAME.gz and NAME.br beside every file of the site, so the server sends the smallest
// form the browser takes without compressing on every request. Already-packed images are left.
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: precompress.mjs SITE_DIR');
  process.exit(2);
}

const SKIP = new Set(['.gz', '.br', '.png']);
let plain = 0, gzipped = 0, brotlied = 0;
for (const name of readdirSync(site).sort()) {
  const path = join(site, name);
  if (!statSync(path).isFile() || SKIP.has(extname(name))) continue;
  const bytes = readFileSync(path);
  const gz = gzipSync(bytes, { level: 9 });
  const br = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  writeFileSync(path + '.gz', gz);
  writeFileSync(path + '.br', br);
  plain += bytes.length;
  gzipped += gz.length;
  brotlied += br.length;
}
console.log(`precompressed: ${plain} bytes, ${gzipped} gzip, ${brotlied} brotli`);
