// node bench/web_timing.mjs SITE_DIR [runs] [OTHER_SITE_DIR] [--load]
// Serves the built site and opens it in Chromium as a phone (software WebGL): the first
// frame after navigation (the opening curtain) and the game's first frame (medians of the
// runs), on a first visit (a fresh browser profile: no cache, no save folder) and on a
// repeat visit (the same profile navigating to the game again once its service worker holds
// the site), with the steps of the start on the way; and frames per second at device pixel
// ratio 1 and 3. Prints "web: ..." lines for scripts/perf-report. With another site (an
// older build, say) the two are visited in turn, one right after the other, so a busy
// machine weighs on both alike; its first frames come on "web: other site: ..." lines. It
// also counts the bytes the server sends for a first visit until the service worker holds
// the whole site, against the site's own (brotli) size, and the wasm heap at start and after
// a minute of play.
// --load keeps every core busy (one spinning thread per core, at the browser's priority)
// while the first frames are timed, as other builds on the machine would: a load that is
// the same from one run to the next, so before and after can be compared under it.
// --stages prints when each step of the start was reached, run by run; --start-only times
// the first frames alone (no download count, heap or frame rate).
import { createRequire } from 'node:module';
import { execSync } from 'node:child_process';
import { availableParallelism } from 'node:os';
import { Worker } from 'node:worker_threads';
import { readdirSync, statSync, existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(join(root, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const { serve } = await import(join(root, 'scripts/static-server.mjs'));

const flags = process.argv.slice(2).filter((a) => a.startsWith('--'));
const [siteDir, runsArg, otherSite] = process.argv.slice(2).filter((a) => !a.startsWith('--'));
const underLoad = flags.includes('--load');
const startOnly = flags.includes('--start-only');
const runs = Number(runsArg || 3);
const executablePath = execSync('command -v chromium || command -v chromium-browser').toString().trim();
const { server, url } = await serve(siteDir);
const other = otherSite ? await serve(otherSite) : null;
const browser = await chromium.launch({
  executablePath,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
const viewport = { width: 390, height: 844 };
async function open(ratio, at = url) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(at);
  await page.waitForFunction(() => (window.islekeepFrames || 0) >= 3, null, { timeout: 60000 });
  return { context, page };
}
// What the server sent, headers included, on every connection it has had.
const sockets = [];
server.on('connection', (socket) => sockets.push(socket));
const sent = () => sockets.reduce((sum, s) => sum + s.bytesWritten, 0);
function siteBytes(dir) {
  let total = 0;
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (/\.(br|gz)$/.test(name) || !statSync(path).isFile()) continue;
    total += statSync(existsSync(path + '.br') ? path + '.br' : path).size;
  }
  return total;
}
if (!startOnly) {
  const before = sent();
  const { context, page } = await open(2);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 30000 }).catch(() => {});
  const heapStart = await page.evaluate(() => window.Module.islekeepHeapAtStart || 0);
  const transferred = sent() - before, site = siteBytes(siteDir);
  console.log(`web: first visit ${(transferred / 1000).toFixed(0)} KB for a site of ${(site / 1000).toFixed(0)} KB ` +
              `(ratio ${(transferred / site).toFixed(2)})`);
  await page.waitForTimeout(5000);
  const heapNow = await page.evaluate(() => window.Module.HEAP8.length);
  console.log(`web: heap ${(heapStart / 1048576).toFixed(0)} MB at start, ${(heapNow / 1048576).toFixed(0)} MB after 5 s`);
  await context.close();
}
// A spinning thread per core until stop() (each looks at the stop word now and then).
function startLoad() {
  const stopWord = new Int32Array(new SharedArrayBuffer(4));
  const spin = `const { workerData } = require('node:worker_threads');
    const stop = new Int32Array(workerData);
    let x = 0;
    while (Atomics.load(stop, 0) === 0) for (let i = 0; i < 1e6; i++) x = (x * 31 + i) | 0;`;
  const workers = Array.from({ length: availableParallelism() },
                             () => new Worker(spin, { eval: true, workerData: stopWord.buffer }));
  return () => {
    Atomics.store(stopWord, 0, 1);
    return Promise.all(workers.map((w) => new Promise((done) => w.once('exit', done))));
  };
}
// The steps of the start as "name at ms" in the order they came.
// The page's own downloads come in too: the page, its script and the wasm, when each was in.
const stagesOf = (page) => page.evaluate(() => {
  const [navigation] = performance.getEntriesByType('navigation');
  const fetched = performance.getEntriesByType('resource')
    .filter((r) => /islekeep\.(js|wasm)$/.test(r.name))
    .map((r) => [r.name.endsWith('.js') ? 'script in' : 'wasm in', r.responseEnd]);
  return [['page in', navigation.responseEnd], ...fetched, ...Object.entries(window.Module.islekeepStages || {})];
});
const stageLine = (stages) => stages.sort((a, b) => a[1] - b[1]).map(([n, ms]) => `${n} ${ms.toFixed(0)}`).join(', ');
// The browser's first page also starts its GPU process: one unmeasured visit first.
await open(2).then(({ context }) => context.close());
const visits = [{ url, label: 'web:' }];
if (other) visits.push({ url: other.url, label: 'web: other site:' });
for (const visit of visits) Object.assign(visit, { firsts: [], games: [], repeatFirsts: [], repeatGames: [], stages: [] });
const stopLoad = underLoad ? startLoad() : null;
const loadAverage = () => execSync('cat /proc/loadavg').toString().split(' ')[0];
const loadBefore = loadAverage();
for (let i = 0; i < runs; i++) {
  for (const visit of visits) {
    const { context, page } = await open(2, visit.url);
    visit.firsts.push(await page.evaluate(() => window.islekeepFirstFrameMs));
    visit.games.push(await page.evaluate(() => window.islekeepGameFrameMs));
    visit.stages.push(['first', await stagesOf(page)]);
    // Once the service worker holds the site, the player comes back.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 30000 }).catch(() => {});
    await page.goto('about:blank');
    await page.goto(visit.url);
    await page.waitForFunction(() => (window.islekeepFrames || 0) >= 3, null, { timeout: 60000 });
    visit.repeatFirsts.push(await page.evaluate(() => window.islekeepFirstFrameMs));
    visit.repeatGames.push(await page.evaluate(() => window.islekeepGameFrameMs));
    visit.stages.push(['repeat', await stagesOf(page)]);
    await context.close();
  }
}
const loadAfter = loadAverage();
if (stopLoad) await stopLoad();
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)].toFixed(0);
const each = (list) => list.map((f) => f.toFixed(0)).join(', ');
console.log(`web: the first frames were timed ${underLoad ? `under load (${availableParallelism()} spinning threads)` : 'without added load'}, ` +
            `load average ${loadBefore} before, ${loadAfter} after`);
for (const { label, firsts, games, repeatFirsts, repeatGames, stages } of visits) {
  console.log(`${label} first frame ${median(firsts)} ms after navigation (runs: ${each(firsts)})`);
  console.log(`${label} game's first frame ${median(games)} ms after navigation (runs: ${each(games)})`);
  console.log(`${label} repeat visit: first frame ${median(repeatFirsts)} ms after navigation (runs: ${each(repeatFirsts)})`);
  console.log(`${label} repeat visit: game's first frame ${median(repeatGames)} ms after navigation (runs: ${each(repeatGames)})`);
  if (flags.includes('--stages')) for (const [kind, list] of stages) console.log(`${label} steps (${kind} visit): ${stageLine(list)}`);
}
for (const ratio of startOnly ? [] : [1, 3]) {
  const { context, page } = await open(ratio);
  await page.waitForTimeout(1500);
  const fps = await page.evaluate(async () => {
    const start = window.islekeepFrames, t0 = performance.now();
    await new Promise((ok) => setTimeout(ok, 3000));
    return ((window.islekeepFrames - start) * 1000) / (performance.now() - t0);
  });
  const screen = await page.evaluate(() => window.islekeep.state().screen);
  console.log(`web: ${fps.toFixed(1)} frames per second at device pixel ratio ${ratio} (${screen.join('x')} pixels)`);
  await context.close();
}
await browser.close();
server.close();
other?.server.close();
