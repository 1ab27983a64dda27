// node pack-data.mjs FILE.wasm
// Rewrites the game's wasm with its data in one piece. The optimiser splits the data at every
// run of zeros into some 1700 small pieces, each with a header of its own: to brotli those
// headers cost far more than the zeros between them would (5.5 KB of the download against the
// 86 KB of zeros put back, which pack to almost nothing). A fresh memory is all zeros, so the
// gaps filled with zeros leave memory exactly as the pieces did. A module whose data is not
// plain pieces at fixed places (passive data, places from globals, overlaps) is left as it is.
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const kData = 11;
const kDataCount = 12;

function readUnsigned(bytes, at) {
  let value = 0;
  let scale = 1;
  for (;;) {
    const b = bytes[at++];
    value += (b & 0x7f) * scale;
    scale *= 128;
    if (b < 0x80) return [value, at];
  }
}

function readSigned32(bytes, at) {
  let value = 0;
  let shift = 0;
  let b;
  do {
    b = bytes[at++];
    value |= (b & 0x7f) << shift;
    shift += 7;
  } while (b & 0x80);
  if (shift < 32 && b & 0x40) value |= -1 << shift;
  return [value, at];
}

function unsigned(value) {
  const out = [];
  do {
    let b = value % 128;
    value = Math.floor(value / 128);
    if (value) b |= 0x80;
    out.push(b);
  } while (value);
  return out;
}

function signed32(value) {
  const out = [];
  for (;;) {
    const b = value & 0x7f;
    value >>= 7;
    if ((value === 0 && !(b & 0x40)) || (value === -1 && b & 0x40)) return [...out, b];
    out.push(b | 0x80);
  }
}

function sections(bytes) {
  const list = [];
  for (let at = 8; at < bytes.length;) {
    const id = bytes[at];
    const [size, body] = readUnsigned(bytes, at + 1);
    list.push({ id, start: at, body, end: body + size });
    at = body + size;
  }
  return list;
}

// The data's pieces in the order of their places, or null if any is not a plain piece at a
// fixed place of memory 0 (flag 0, i32.const, end).
function plainPieces(bytes, section) {
  let [count, at] = readUnsigned(bytes, section.body);
  const pieces = [];
  for (let i = 0; i < count; i++) {
    if (bytes[at++] !== 0 || bytes[at++] !== 0x41) return null;
    let place;
    [place, at] = readSigned32(bytes, at);
    if (bytes[at++] !== 0x0b || place < 0) return null;
    let length;
    [length, at] = readUnsigned(bytes, at);
    pieces.push({ place, bytes: bytes.subarray(at, at + length) });
    at += length;
  }
  if (at !== section.end) return null;
  pieces.sort((a, b) => a.place - b.place);
  for (let i = 1; i < pieces.length; i++)
    if (pieces[i].place < pieces[i - 1].place + pieces[i - 1].bytes.length) return null;
  return pieces;
}

// The module with its data as one piece, or the module itself when that cannot be done.
export function packData(bytes) {
  const list = sections(bytes);
  const data = list.find((s) => s.id === kData);
  const pieces = data && plainPieces(bytes, data);
  if (!pieces || pieces.length < 2) return bytes;
  const from = pieces[0].place;
  const last = pieces[pieces.length - 1];
  const joined = new Uint8Array(last.place + last.bytes.length - from);
  for (const piece of pieces) joined.set(piece.bytes, piece.place - from);
  const body = [...unsigned(1), 0, 0x41, ...signed32(from), 0x0b, ...unsigned(joined.length)];
  const parts = [bytes.subarray(0, 8)];
  for (const s of list) {
    if (s.id === kData) parts.push(Uint8Array.from([kData, ...unsigned(body.length + joined.length), ...body]), joined);
    else if (s.id === kDataCount) parts.push(Uint8Array.from([kDataCount, 1, 1]));
    else parts.push(bytes.subarray(s.start, s.end));
  }
  return Buffer.concat(parts);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [file] = process.argv.slice(2);
  if (!file) {
    console.error('usage: pack-data.mjs FILE.wasm');
    process.exit(2);
  }
  const before = readFileSync(file);
  const after = packData(before);
  if (after !== before) writeFileSync(file, after);
}
