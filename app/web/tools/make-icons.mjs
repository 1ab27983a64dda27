// node make-icons.mjs OUT_DIR
// Draws the Islekeep icon (a keep on a small island in the sea) and writes it as
// icon-192.png and icon-512.png, the larger one drawn to be maskable as well. Shapes are
// measured in 0..1 of the icon's side, y down, and every pixel is sampled 4x4 times for
// smooth edges.
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { execFileSync } from 'node:child_process';

const outDir = process.argv[2];
if (!outDir) {
  console.error('usage: make-icons.mjs OUT_DIR');
  process.exit(2);
}

const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
const inEllipse = (x, y, cx, cy, rx, ry) => ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1;
const inRect = (x, y, x0, y0, x1, y1) => x >= x0 && x <= x1 && y >= y0 && y <= y1;
const inCircle = (x, y, cx, cy, r) => (x - cx) ** 2 + (y - cy) ** 2 <= r * r;
function inTriangle(x, y, [ax, ay], [bx, by], [cx, cy]) {
  const d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
  const d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
  const d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
  return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// Flat colours, the sea's the manifest's own (the splash around the icon): every icon is
// downloaded, and a gradient or shading costs many times the bytes of the whole picture.
const C = {
  sea: rgb('#2a8cb3'), wave: rgb('#9fe0f0'), foam: rgb('#e9f8fb'),
  sand: rgb('#f1d58b'), grass: rgb('#5cb24b'), grassDark: rgb('#3f8f3a'), stone: rgb('#c2bcb0'),
  stoneShade: rgb('#9c968b'), door: rgb('#5b4631'), pole: rgb('#4a3b2c'), flag: rgb('#e2463b'),
  trunk: rgb('#7a5230'), leaves: rgb('#3c9a3e'),
};

// The colour of one point of the icon: painted back to front.
function paint(x, y) {
  let c = C.sea;
  for (const [cy, amp] of [[0.2, 0.012], [0.86, 0.015], [0.93, 0.012]]) {
    const wy = cy + amp * Math.sin(x * Math.PI * 6);
    if (Math.abs(y - wy) < 0.008 && x > 0.12 && x < 0.88) c = C.wave;
  }
  if (inEllipse(x, y, 0.5, 0.68, 0.4, 0.145)) c = C.foam;
  if (inEllipse(x, y, 0.5, 0.67, 0.37, 0.125)) c = C.sand;
  if (inEllipse(x, y, 0.5, 0.63, 0.31, 0.09) && y < 0.68) c = y > 0.64 ? C.grassDark : C.grass;
  // Tree on the left.
  if (inRect(x, y, 0.255, 0.5, 0.285, 0.62)) c = C.trunk;
  if (inCircle(x, y, 0.27, 0.47, 0.065) || inCircle(x, y, 0.225, 0.51, 0.045) || inCircle(x, y, 0.315, 0.51, 0.045))
    c = C.leaves;
  // The keep, with battlements, a door and a flag.
  if (inRect(x, y, 0.42, 0.36, 0.58, 0.63)) c = x > 0.52 ? C.stoneShade : C.stone;
  for (const x0 of [0.42, 0.475, 0.53])
    if (inRect(x, y, x0, 0.32, x0 + 0.05, 0.36)) c = x0 > 0.52 ? C.stoneShade : C.stone;
  if (inRect(x, y, 0.475, 0.55, 0.525, 0.63) || inCircle(x, y, 0.5, 0.55, 0.025)) c = C.door;
  if (inRect(x, y, 0.496, 0.17, 0.504, 0.32)) c = C.pole;
  if (inTriangle(x, y, [0.504, 0.175], [0.62, 0.21], [0.504, 0.245])) c = C.flag;
  return c;
}

// A maskable icon may be cut to any shape inside its middle 80 %: the same picture drawn
// smaller, with the sea running out to the edges. The 512 px icon is drawn so and serves
// both purposes, one file fewer to download.
const kMaskableScale = 0.78;

function render(size, scale = 1) {
  const n = 4;
  const pixels = Buffer.alloc(size * size * 4);
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < n; sy++)
        for (let sx = 0; sx < n; sx++) {
          const x = (px + (sx + 0.5) / n) / size, y = (py + (sy + 0.5) / n) / size;
          const c = paint(0.5 + (x - 0.5) / scale, 0.5 + (y - 0.5) / scale);
          for (let i = 0; i < 3; i++) sum[i] += c[i];
        }
      const at = (py * size + px) * 4;
      for (let i = 0; i < 3; i++) pixels[at + i] = Math.round(sum[i] / (n * n));
      pixels[at + 3] = 255;
    }
  }
  return pixels;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([len, body, crc]);
}
// The palette: the shapes' flat colours, and the soft edges' most common blends in the 16
// entries left; every other blend takes the nearest. Half a byte a pixel, and long runs.
const kColours = 16;
function quantize(rgba) {
  const key = (c) => (c[0] << 16) | (c[1] << 8) | c[2];
  const counts = new Map();
  for (let i = 0; i < rgba.length; i += 4) {
    const k = key(rgba.subarray(i, i + 3));
    counts.set(k, (counts.get(k) || 0) + 1);
  }
  const flat = [...new Set(Object.values(C).map(key))].filter((k) => counts.has(k));
  const blends = [...counts.keys()].filter((k) => !flat.includes(k)).sort((a, b) => counts.get(b) - counts.get(a));
  const channel = (k, c) => (k >> (16 - 8 * c)) & 255;
  const palette = flat.concat(blends).slice(0, kColours).map((k) => [0, 1, 2].map((c) => channel(k, c)));
  const nearest = new Map();
  for (const k of counts.keys()) {
    let best = 0, bestDistance = Infinity;
    palette.forEach((p, i) => {
      const d = (p[0] - channel(k, 0)) ** 2 + (p[1] - channel(k, 1)) ** 2 + (p[2] - channel(k, 2)) ** 2;
      if (d < bestDistance) (best = i), (bestDistance = d);
    });
    nearest.set(k, best);
  }
  const indices = Buffer.alloc(rgba.length / 4);
  for (let i = 0; i < indices.length; i++)
    indices[i] = nearest.get(key(rgba.subarray(4 * i, 4 * i + 3)));
  return { palette, indices };
}

function png(size, rgba) {
  const { palette, indices } = quantize(rgba);
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 4; // bits per index
  header[9] = 3; // palette
  const stride = 1 + size / 2; // each row: its filter byte (none), then two pixels a byte
  const rows = Buffer.alloc(size * stride);
  for (let y = 0; y < size; y++)
    for (let x = 0; x < size; x += 2)
      rows[y * stride + 1 + x / 2] = (indices[y * size + x] << 4) | indices[y * size + x + 1];
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('PLTE', Buffer.from(palette.flat())),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

mkdirSync(outDir, { recursive: true });
for (const [name, size, scale] of [['icon-192', 192, 1], ['icon-512', 512, kMaskableScale]]) {
  const file = join(outDir, `${name}.png`);
  writeFileSync(file, png(size, render(size, scale)));
  // zopflipng (Debian's zopfli) packs the same pixels some 15 % smaller; without it the
  // icon stays as written.
  try {
    execFileSync('zopflipng', ['-y', file, file], { stdio: 'ignore' });
  } catch {}
}
