// node lighthouse-run.mjs CHROME SITE_DIR OUT_DIR: serves the site on the loopback address,
// runs Lighthouse's mobile audits in CHROME and prints the scores (see scripts/lighthouse).
import { writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { serve } from './static-server.mjs';

const [chromePath, site, out] = process.argv.slice(2);
const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const lighthouse = (await import(require.resolve('lighthouse'))).default;
const chromeLauncher = await import(require.resolve('chrome-launcher'));

const { server, url } = await serve(site, 0);
let chrome;
try {
  chrome = await chromeLauncher.launch({
    chromePath,
    chromeFlags: [
      '--headless=new', '--no-sandbox',
      // Nothing but the page's own server: this network reaches no one else.
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic', '--disable-default-apps', '--disable-extensions',
      // No GPU here: WebGL through the software renderer.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    ],
  });
  const result = await lighthouse(url, {
    port: chrome.port,
    output: ['json', 'html'],
    onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
    formFactor: 'mobile',
    logLevel: 'error',
  });
  writeFileSync(join(out, 'lighthouse.json'), result.report[0]);
  writeFileSync(join(out, 'lighthouse.html'), result.report[1]);
  const { categories, audits } = result.lhr;
  for (const [id, category] of Object.entries(categories)) {
    console.log(`${category.title.padEnd(16)} ${category.score === null ? 'n/a' : category.score.toFixed(2)}`);
    // What cost points, so a score below 1 says why.
    for (const ref of category.auditRefs) {
      const audit = audits[ref.id];
      if (ref.weight > 0 && audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== 'informative')
        console.log(`  ${audit.score.toFixed(2)} ${audit.title}`);
    }
  }
  if (categories.performance?.score === null)
    console.log('(performance: Lighthouse finds no largest paint when the game draws everything in its canvas)');
  if (result.lhr.runtimeError) console.log(`runtime error: ${result.lhr.runtimeError.message}`);
  console.log(`report: ${join(out, 'lighthouse.html')}`);
} finally {
  if (chrome) await chrome.kill();
  server.close();
}
