// What the browser build makes of its own files: the loop of the game's turns, the minified
// page and worker, the icons. node site_tools_test.mjs   Exit 0: passed; 1: failed.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';
import { inflateSync } from 'node:zlib';
import { haveClosure, minifyPage, minifyScript } from '../../app/web/tools/minify.mjs';

const root = fileURLToPath(new URL('../../', import.meta.url));
let failures = 0;
let passes = 0;
function check(ok, what, detail = '') {
  if (ok) passes++;
  else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
}

// The game's turns (platform/host/browser_frames.js) with the browser's two clocks held in
// hand: each test step lets the pending animation frames or timeouts run.
function frames() {
  const library = {};
  const sandbox = {
    LibraryManager: { library },
    mergeInto: (target, entries) => Object.assign(target, entries),
    ABORT: false,
    Module: {},
    pending: { frame: [], timeout: [] },
    turns: [],
  };
  sandbox.requestAnimationFrame = (f) => sandbox.pending.frame.push(f);
  sandbox.setTimeout = (f) => sandbox.pending.timeout.push(f);
  sandbox.getWasmTableEntry = () => (data) => sandbox.turns.push(data) && sandbox.onTurn && sandbox.onTurn();
  vm.createContext(sandbox);
  vm.runInContext(readFileSync(join(root, 'platform/host/browser_frames.js'), 'utf8'), sandbox);
  // What emscripten does with a library: its $names become globals, the rest C functions.
  for (const [name, value] of Object.entries(library))
    if (!name.includes('__')) sandbox[name.startsWith('$') ? name.slice(1) : `_${name}`] = value;
  const run = (clock) => {
    const due = sandbox.pending[clock];
    sandbox.pending[clock] = [];
    due.forEach((f) => f());
    return sandbox.turns.splice(0).length;
  };
  return { s: sandbox, run, waiting: () => sandbox.pending.frame.length + sandbox.pending.timeout.length };
}

{
  const { s, run, waiting } = frames();
  s._isle_frames_start(7, 42);
  check(run('timeout') === 0 && run('frame') === 1 && s.turns.length === 0, 'the first turn comes with an animation frame');
  check(run('timeout') === 1 && run('timeout') === 1 && s.pending.frame.length === 0,
        'the next ones as soon as the page is idle, one at a time');
  s._isle_frames_each_animation_frame();
  run('timeout');
  check(run('frame') === 1 && s.pending.timeout.length === 0 && waiting() === 1, 'then one per animation frame');
  s.onTurn = () => s._isle_frames_pause();
  run('frame');
  s.onTurn = null;
  check(waiting() === 0, 'a turn that pauses the loop is its last');
  s.Module.resumeMainLoop();
  s.Module.resumeMainLoop();
  check(run('frame') === 1 && waiting() === 1, 'resumed twice, one chain of turns goes on');
  s.onTurn = () => s.Module.resumeMainLoop();
  run('frame');
  s.onTurn = null;
  check(waiting() === 1, 'resumed from within a turn, still one chain');
  s._isle_frames_stop();
  s.Module.resumeMainLoop();
  check(run('frame') === 0 && waiting() === 0, 'stopped, nothing runs again, not even when resumed');
}
{
  const { s, run, waiting } = frames();
  s._isle_frames_start(7, 1);
  s.ABORT = true;
  check(run('frame') === 0 && waiting() === 0, 'after an abort no turn runs');
}

// The minified page and worker do what their sources do: each script's globals come out the
// same, run as written and run minified (with the closure compiler and without).
const templated = `<script>
  var list = \`one
  // two\`;
</script>`;
const fixture = `<!doctype html>
<!-- a comment -->
<style>
  /* a comment */
  html, body { margin: 0; }
  #message { font: 600 20px system-ui, sans-serif; }
</style>
<script>
  // a comment
  var url = 'https://example.org/a'; // trailing
  var text = "/* no comment */ // nor this";
  var sum = (function (a, b) {
    return a + b; // trailing
  })(2, 3);
</script>
${templated}
<script src="islekeep.js" async></script>`;
const globalsOf = (html) => [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)].map(([, body]) => {
  const context = vm.createContext({});
  vm.runInContext(body, context);
  return JSON.stringify(context);
});
for (const withClosure of haveClosure ? [true, false] : [false]) {
  const how = withClosure ? 'with the closure compiler' : 'without it';
  const page = minifyPage(fixture, withClosure);
  check(JSON.stringify(globalsOf(page)) === JSON.stringify(globalsOf(fixture)), `the page's scripts do the same, ${how}`,
        globalsOf(page).join(' '));
  // Only the script with a template string may be left as written.
  const indented = page.split('\n').filter((line) => /^\s/.test(line));
  check(!page.includes('a comment') && indented.every((line) => templated.includes(line)) &&
        page.includes('<script src="islekeep.js" async></script>') &&
        page.includes('html,body{margin:0;}') && page.includes('font:600 20px system-ui,sans-serif'),
        `no comment line or indentation is left, the rest is kept, ${how}`, indented.join(' | '));
  const worker = 'const FILES = ["./"]; // the list\nself.files = FILES.length;';
  const context = vm.createContext({ self: {} });
  vm.runInContext(minifyScript(worker, withClosure), context);
  check(context.self.files === 1, `the worker's script does the same, ${how}`);
}

// The icons: a small palette picture each, and the 512 px one maskable: a launcher may cut
// away everything outside the middle circle of 80 %, which must hold the whole island.
{
  const out = mkdtempSync(join(tmpdir(), 'islekeep-icons-'));
  const made = spawnSync(process.execPath, [join(root, 'app/web/tools/make-icons.mjs'), out], { encoding: 'utf8' });
  check(made.status === 0, 'the icons are drawn', made.stderr);
  const decode = (file) => {
    const png = readFileSync(file);
    const chunks = {};
    for (let at = 8; at < png.length;) {
      const length = png.readUInt32BE(at), type = png.toString('ascii', at + 4, at + 8);
      chunks[type] = Buffer.concat([chunks[type] || Buffer.alloc(0), png.subarray(at + 8, at + 8 + length)]);
      at += 12 + length;
    }
    const size = chunks.IHDR.readUInt32BE(0), depth = chunks.IHDR[8], kind = chunks.IHDR[9];
    const raw = inflateSync(chunks.IDAT), stride = Math.ceil((size * depth) / 8);
    const rows = [];
    let previous = Buffer.alloc(stride);
    for (let y = 0; y < size; y++) {
      const filter = raw[y * (stride + 1)], row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
      for (let x = 0; x < stride; x++) {
        const a = x ? row[x - 1] : 0, b = previous[x], c = x ? previous[x - 1] : 0;
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        row[x] += [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      }
      rows.push((previous = row));
    }
    const index = (x, y) => (depth === 4 ? (rows[y][x >> 1] >> (x & 1 ? 0 : 4)) & 15 : rows[y][x]);
    const colour = (x, y) => [...chunks.PLTE.subarray(3 * index(x, y), 3 * index(x, y) + 3)]
      .map((v) => v.toString(16).padStart(2, '0')).join('');
    return { size, depth, kind, colour, bytes: png.length };
  };
  const any = decode(join(out, 'icon-192.png')), maskable = decode(join(out, 'icon-512.png'));
  check(any.size === 192 && maskable.size === 512 && [any, maskable].every((i) => i.kind === 3 && i.depth <= 4),
        'a 192 and a 512 px icon, each with a palette of at most 16 colours', `${any.bytes} and ${maskable.bytes} bytes`);
  // The island's own colours (foam, sand, grass, the keep, the tree, the flag).
  const island = new Set(['e9f8fb', 'f1d58b', '5cb24b', '3f8f3a', 'c2bcb0', '9c968b', '5b4631', '4a3b2c', 'e2463b',
                          '7a5230', '3c9a3e']);
  let inside = 0, outside = 0;
  for (let y = 0; y < 512; y++)
    for (let x = 0; x < 512; x++) {
      if (!island.has(maskable.colour(x, y))) continue;
      if (Math.hypot(x + 0.5 - 256, y + 0.5 - 256) <= 0.4 * 512) inside++;
      else outside++;
    }
  check(inside > 0.1 * 512 * 512 && outside === 0, 'the whole island lies in the maskable middle', `${outside} pixels out`);
  rmSync(out, { recursive: true, force: true });
}

console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
