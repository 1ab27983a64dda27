// node precompress.mjs SITE_DIR
// Writes NAME.gz and NAME.br beside every file of the site, so the server sends the smallest
// form the browser takes without compressing on every request. Already-packed images are left.
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: precompress.mjs SITE_DIR');
  process.exit(2);
}

// zopfli (a Debian package) writes gzip that any browser reads, some 5 % smaller than zlib's
// best; without it zlib does.
function gzip(path, bytes) {
  try {
    return execFileSync('zopfli', ['-c', path], { maxBuffer: 64 << 20 });
  } catch {
    return gzipSync(bytes, { level: 9 });
  }
}
// Brotli at its best, with whichever of a few block sizes packs this file smallest: it
// depends on the bytes, and for the wasm it is some 0.4 KB. A larger window or another mode
// (text, font) makes no file here any smaller.
function brotli(bytes) {
  let best = null;
  for (const block of [16, 17, 18]) {
    const packed = brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_LGBLOCK]: block,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    });
    if (!best || packed.length < best.length) best = packed;
  }
  return best;
}
const fresh = (path, copy) => existsSync(copy) && statSync(copy).mtimeMs >= statSync(path).mtimeMs;

const SKIP = new Set(['.gz', '.br', '.png']);
let plain = 0, gzipped = 0, brotlied = 0;
for (const name of readdirSync(site).sort()) {
  const path = join(site, name);
  if (!statSync(path).isFile() || SKIP.has(extname(name))) continue;
  const bytes = readFileSync(path);
  // Every build runs this: copies newer than their file are kept.
  if (!fresh(path, path + '.gz')) writeFileSync(path + '.gz', gzip(path, bytes));
  if (!fresh(path, path + '.br')) writeFileSync(path + '.br', brotli(bytes));
  const gz = readFileSync(path + '.gz'), br = readFileSync(path + '.br');
  plain += bytes.length;
  gzipped += gz.length;
  brotlied += br.length;
}
console.log(`precompressed: ${plain} bytes, ${gzipped} gzip, ${brotlied} brotli`);
