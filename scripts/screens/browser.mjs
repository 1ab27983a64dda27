// The browser build at 390x844 CSS pixels and device pixel ratio 3, as a phone shows it:
// node scripts/screens/browser.mjs SITE_DIR OUT_DIR
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { serve } from '../static-server.mjs';

const [site, out] = process.argv.slice(2);
const { chromium } = await import('../../tests/web/node_modules/playwright-core/index.mjs');
const browserPath = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], {
  encoding: 'utf8',
}).trim();
const { server, url } = await serve(site);
const browser = await chromium.launch({
  executablePath: browserPath,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
try {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  await page.goto(url);
  const clock = (s) => page.waitForFunction((s) => window.islekeep && window.islekeep.state().clock > s, s,
    { timeout: 120000 });
  await clock(2.5);
  await page.screenshot({ path: join(out, '01-start-browser-390x844@3.png') });
  // A thumb drag: the joystick shows under it and the character walks.
  const client = await context.newCDPSession(page);
  const touch = (type, points) => client.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [{ x: 195, y: 560 }]);
  for (let i = 1; i <= 6; i++) await touch('touchMove', [{ x: 195, y: 560 + 12 * i }]);
  const now = await page.evaluate(() => window.islekeep.state().clock);
  await clock(now + 1.5);
  await page.screenshot({ path: join(out, '02-walking-browser-390x844@3.png') });
  await touch('touchEnd', []);
  for (const f of ['01-start', '02-walking']) console.log(join(out, `${f}-browser-390x844@3.png`));
} finally {
  await browser.close();
  server.close();
}
