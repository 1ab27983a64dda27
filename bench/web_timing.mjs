// node bench/web_timing.mjs SITE_DIR [runs]
// Serves the built site and opens it in Chromium as a phone (software WebGL): the first
// frame after navigation (the opening curtain) and the game's first frame (medians of the
// runs), and frames per second at device pixel ratio 1 and 3. Prints "web: ..." lines for
// scripts/perf-report.
import { createRequire } from 'node:module';
import { execSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(join(root, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const { serve } = await import(join(root, 'scripts/static-server.mjs'));

const [site, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 3);
const executablePath = execSync('command -v chromium || command -v chromium-browser').toString().trim();
const { server, url } = await serve(site);
const browser = await chromium.launch({
  executablePath,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
const viewport = { width: 390, height: 844 };
async function open(ratio) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => (window.islekeepFrames || 0) >= 3, null, { timeout: 60000 });
  return { context, page };
}
// The browser's first page also starts its GPU process: one unmeasured visit first.
await open(2).then(({ context }) => context.close());
const firsts = [], games = [];
for (let i = 0; i < runs; i++) {
  const { context, page } = await open(2);
  firsts.push(await page.evaluate(() => window.islekeepFirstFrameMs));
  games.push(await page.evaluate(() => window.islekeepGameFrameMs));
  await context.close();
}
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)].toFixed(0);
const each = (list) => list.map((f) => f.toFixed(0)).join(', ');
console.log(`web: first frame ${median(firsts)} ms after navigation (runs: ${each(firsts)})`);
console.log(`web: game's first frame ${median(games)} ms after navigation (runs: ${each(games)})`);
for (const ratio of [1, 3]) {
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
