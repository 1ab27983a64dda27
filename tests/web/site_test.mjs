// The browser build as a phone sees it: Debian's Chromium, headless, driven by
// playwright-core with a portrait touch screen. node site_test.mjs SITE_DIR
// Exit 0: passed; 1: failed; 77: skipped (no browser or no driver on this machine).
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync, inflateSync } from 'node:zlib';
import { serve } from '../../scripts/static-server.mjs';

const SKIP = 77;
const SIZE_BUDGET = 1024 * 1024; // the whole site, gzipped
const FIRST_FRAME_TARGET_MS = 2000;
const site = process.argv[2];

function skip(why) {
  // What could be checked without a browser still decides: a failure there is a failure.
  console.log(failures ? `browser part not run: ${why}` : `SKIPPED: ${why}`);
  process.exit(failures ? 1 : SKIP);
}

let failures = 0;
let passes = 0;
function check(ok, what, detail = '') {
  if (ok) passes++;
  else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
}

if (!site || !existsSync(join(site, 'index.html')) || !existsSync(join(site, 'islekeep.wasm'))) {
  console.error(`no built site at '${site}': run ./scripts/web-build first`);
  process.exit(1);
}

// ---- the site's size: everything a first visit downloads, gzipped ----
function files(dir) {
  return readdirSync(dir).flatMap((n) => (statSync(join(dir, n)).isDirectory() ? files(join(dir, n)) : [join(dir, n)]));
}
let total = 0;
const sizes = [];
// The .gz and .br copies beside the files are other encodings of the same bytes: a visit
// downloads one form of each file.
for (const f of files(site).filter((f) => !f.endsWith('.gz') && !f.endsWith('.br'))) {
  const gz = gzipSync(readFileSync(f), { level: 9 }).length;
  total += gz;
  sizes.push(`${f.slice(site.length + 1)} ${(gz / 1024).toFixed(1)} KB`);
}
console.log(`site size: ${(total / 1024).toFixed(1)} KB gzip in all [${sizes.join(', ')}]`);
check(total <= SIZE_BUDGET, 'the whole site is at most 1 MB gzipped', `${total} bytes`);

const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
check(
  manifest.name === 'Islekeep' && manifest.display === 'fullscreen' && manifest.orientation === 'portrait',
  'the manifest names the game, full screen, portrait');
for (const size of [192, 512]) {
  const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
  const png = icon && readFileSync(join(site, icon.src));
  check(png && png.readUInt32BE(16) === size && png.readUInt32BE(20) === size, `a ${size} px PNG icon`);
}

// What an install and the app stores read from the manifest.
check(manifest.id && manifest.lang === 'en', 'the manifest has an id and a language', `${manifest.id}, ${manifest.lang}`);
{
  const maskable = manifest.icons.find((i) => i.purpose === 'maskable');
  const png = maskable && readFileSync(join(site, maskable.src));
  check(png && png.readUInt32BE(16) === 512, 'a maskable 512 px icon');
  const shots = manifest.screenshots || [];
  check(shots.length > 0 && shots.every((s) => existsSync(join(site, s.src)) && /^\d+x\d+$/.test(s.sizes) && s.label),
        'screenshots the install offer shows, each with its size and words', JSON.stringify(shots.map((s) => s.src)));
}

let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  skip('playwright-core is not installed (scripts/setup installs it with npm ci in tests/web)');
}
let browserPath;
try {
  browserPath = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], {
    encoding: 'utf8',
  }).trim();
} catch {
  skip('no chromium on PATH (scripts/setup installs the Debian package)');
}


// ---- a minimal PNG reader (8-bit RGB/RGBA, as Chromium writes screenshots) ----
function decodePng(buf) {
  const width = buf.readUInt32BE(16), height = buf.readUInt32BE(20), type = buf[25];
  const channels = type === 6 ? 4 : 3;
  const idat = [];
  for (let at = 8; at < buf.length;) {
    const len = buf.readUInt32BE(at);
    const kind = buf.toString('ascii', at + 4, at + 8);
    if (kind === 'IDAT') idat.push(buf.subarray(at + 8, at + 8 + len));
    at += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = (v + p) & 0xff;
    }
  }
  return { width, height, channels, pixels: out };
}

// Blank: nothing drawn, every pixel plain black or plain white.
function drawnFraction(png) {
  const { pixels, channels } = decodePng(png);
  let drawn = 0, count = 0;
  for (let i = 0; i < pixels.length; i += channels) {
    const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
    const black = r < 8 && g < 8 && b < 8, white = r > 247 && g > 247 && b > 247;
    if (!black && !white) drawn++;
    count++;
  }
  return drawn / count;
}

// ---- the page in a phone ----
const { server, url } = await serve(site);
const browser = await chromium.launch({
  executablePath: browserPath,
  args: [
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic',
    // No GPU here: WebGL through the software renderer.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  ],
});
const viewport = { width: 390, height: 844 };
const context = await browser.newContext({ viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
// What the test sees of and does to every page: set on each context.
const pageHooks = () => {
  // Every audio context the page makes, so the test can put them where a phone starts them.
  window.__audioContexts = [];
  const Native = window.AudioContext;
  window.AudioContext = function (options) {
    const ctx = options === undefined ? new Native() : new Native(options);
    window.__audioContexts.push(ctx);
    return ctx;
  };
  window.AudioContext.prototype = Native.prototype;
  // Every sound the page starts through Web Audio.
  window.__soundStarts = 0;
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.__soundStarts++;
    return start.apply(this, args);
  };
  window.__vibrations = [];
  navigator.vibrate = (pattern) => {
    window.__vibrations.push(pattern);
    return true;
  };
  // A slow save folder, when the test asks for one before a reload (or for the first visit
  // of a context): IndexedDB's answer to the opening of a database is held back until that
  // many ms after navigation. A blank page between two visits has no storage of its own.
  let holdMs = 0;
  try {
    holdMs = Number(sessionStorage.getItem('holdSavesMs') || 0);
    sessionStorage.removeItem('holdSavesMs');
    if (!holdMs && window.__firstVisitHoldMs && !sessionStorage.getItem('firstVisitHeld')) {
      holdMs = window.__firstVisitHoldMs;
      sessionStorage.setItem('firstVisitHeld', '1');
    }
  } catch {}
  if (holdMs) {
    window.__savesHeldUntil = holdMs;
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (...args) {
      const request = open.apply(this, args);
      let released = false;
      request.addEventListener('success', (e) => {
        if (released) return;
        e.stopImmediatePropagation();
        setTimeout(() => {
          released = true;
          request.dispatchEvent(new Event('success'));
        }, Math.max(0, holdMs - performance.now()));
      });
      return request;
    };
  }
};
await context.addInitScript(pageHooks);
const page = await context.newPage();
const errors = [];
page.on('pageerror', (e) => errors.push(String(e)));
page.on('console', (m) => {
  if (m.type() === 'error') errors.push(m.text());
});
// The console says only that something was not found; this says what.
page.on('response', (r) => {
  if (r.status() >= 400) errors.push(`${r.status()} ${r.url()}`);
});

const frames = () => page.evaluate(() => window.islekeepFrames || 0);
const state = () => page.evaluate(() => window.islekeep.state());
const waitFrames = (n) => page.waitForFunction((n) => (window.islekeepFrames || 0) >= n, n, { timeout: 15000 });
async function nextFrames(count) {
  const now = await frames();
  await waitFrames(now + count);
}

try {
  await page.goto(url);
  await waitFrames(5);
  const firstFrameMs = await page.evaluate(() => window.islekeepFirstFrameMs);
  console.log(`first frame: ${firstFrameMs.toFixed(0)} ms after navigation (target ${FIRST_FRAME_TARGET_MS} ms)`);
  if (firstFrameMs > FIRST_FRAME_TARGET_MS) console.log('note: the first frame came later than the target');

  // A slow machine draws the software-rendered frames slowly: wait for them, not a time.
  const f1 = await frames();
  const advanced = await nextFrames(2).then(() => true, () => false);
  const f2 = await frames();
  check(advanced && f2 > f1, 'frames advance', `${f1} -> ${f2}`);

  const s0 = await state();
  check(s0.screen[0] === viewport.width * 2 && s0.screen[1] === viewport.height * 2,
        'the canvas fills the screen in device pixels', s0.screen.join('x'));
  const scrolls = await page.evaluate(() => {
    window.scrollTo(0, 500);
    return window.scrollY !== 0 || document.documentElement.scrollHeight > innerHeight;
  });
  check(!scrolls, 'the page does not scroll');
  const drawn = drawnFraction(await page.screenshot());
  check(drawn > 0.5, 'the canvas is not blank', `${(drawn * 100).toFixed(0)} % drawn`);

  const client = await context.newCDPSession(page);
  const touch = (type, points) => client.send('Input.dispatchTouchEvent', { type, touchPoints: points });

  // Sound starts with the first touch, as browsers require. Headless Chromium lets audio run
  // unasked, so the page is put where a phone's browser starts it: suspended, untouched.
  const before = await page.evaluate(async () => {
    await Promise.all(window.__audioContexts.map((c) => c.suspend()));
    return window.islekeep.audioStates();
  });
  check(before.length > 0 && before.every((s) => s === 'suspended'), 'sound waits for a touch', before.join(','));
  await touch('touchStart', [{ x: 200, y: 200 }]);
  await touch('touchEnd', []);
  await page.waitForFunction(() => window.islekeep.audioStates().every((s) => s === 'running'), null, {
    timeout: 5000,
  }).catch(() => {});
  const after = await page.evaluate(() => window.islekeep.audioStates());
  check(after.length > 0 && after.every((s) => s === 'running'), 'a touch starts the sound', after.join(','));

  // A thumb drag in the joystick area reaches the game as the one pointer (y up, device px).
  await touch('touchStart', [{ x: 195, y: 650 }]);
  await nextFrames(2);
  const pressed = await state();
  for (let i = 1; i <= 5; i++) {
    await touch('touchMove', [{ x: 195 + 10 * i, y: 650 - 8 * i }]);
    await nextFrames(1);
  }
  await nextFrames(2);
  const dragged = await state();
  await touch('touchEnd', []);
  await nextFrames(2);
  const released = await state();
  const near = (a, b) => Math.abs(a - b) < 2;
  check(pressed.pointer.pressed && near(pressed.pointer.x, 390) && near(pressed.pointer.y, (844 - 650) * 2),
        'a touch presses the pointer where the thumb is', JSON.stringify(pressed.pointer));
  check(dragged.pointer.pressed && near(dragged.pointer.x, 490) && near(dragged.pointer.y, (844 - 610) * 2),
        'the drag moves it', JSON.stringify(dragged.pointer));
  check(!released.pointer.pressed, 'lifting the thumb releases it');

  // Vibration: the switch turns the browser's vibration off and back on.
  await page.evaluate(() => window.islekeep.tapButton('VibrationToggle'));
  const vibrationOff = await state();
  const offCalls = await page.evaluate(() => window.__vibrations.length);
  await page.evaluate(() => window.islekeep.tapButton('VibrationToggle'));
  const onCalls = await page.evaluate(() => window.__vibrations.length);
  check(!vibrationOff.settings.vibration && offCalls === 0, 'switched off, nothing vibrates');
  check(onCalls === 1, 'switched back on, the phone gives one light tap', `${onCalls} calls`);

  // A page that is hidden may never come back: the game saves every record at once and the
  // copy to IndexedDB starts without waiting for its batch.
  {
    const saved = (await state()).saves.all;
    const copies = await page.evaluate(() => window.islekeep.saveCopies());
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction((c) => window.islekeep.saveCopies() > c && window.islekeep.savesIdle(), copies,
                               { timeout: 5000 }).catch(() => {});
    const hidden = await state();
    check(hidden.saves.all > saved, 'hiding the page saves every record', `${saved} -> ${hidden.saves.all}`);
    check(await page.evaluate((c) => window.islekeep.saveCopies() > c, copies), 'and copies them to IndexedDB');
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
  }

  // The save folder survives a reload: switch sound off, let the copy to IndexedDB finish,
  // reload, and the game starts with sound off.
  check(await page.evaluate(() => window.islekeep.tapButton('SoundToggle')), 'the sound switch takes a tap');
  check((await state()).settings.sound === false, 'sound is off');
  await page.waitForFunction(() => window.islekeep.savesIdle() && window.islekeep.saveCopies() > 0, null, {
    timeout: 5000,
  });
  // The reload finds IndexedDB slow: the curtain is up at once, but no game frame runs and
  // no record is read or written until the folder is in.
  const holdMs = 2500;
  await page.evaluate((ms) => sessionStorage.setItem('holdSavesMs', String(ms)), holdMs);
  await page.reload();
  await page.waitForFunction(() => window.islekeepFirstFrameMs !== undefined, null, { timeout: 15000 });
  const held = await page.evaluate(() => ({
    now: performance.now(), curtain: window.islekeepFirstFrameMs, started: !!window.islekeep,
    frames: window.islekeepFrames || 0,
  }));
  const { pixels: heldPixels, channels: heldChannels } = decodePng(await page.screenshot());
  let dark = 0;
  for (let k = 0; k < heldPixels.length; k += heldChannels)
    if (heldPixels[k] < 6 && heldPixels[k + 1] < 6 && heldPixels[k + 2] < 6) dark++;
  check(held.now < holdMs && !held.started && held.frames === 0,
        'while the save folder loads, the game waits', JSON.stringify(held));
  check(dark / (heldPixels.length / heldChannels) > 0.99, 'behind the black curtain, shown before the folder is in',
        `${held.curtain.toFixed(0)} ms, ${((100 * dark) / (heldPixels.length / heldChannels)).toFixed(1)} % black`);
  await waitFrames(3);
  const reloaded = await state();
  const loadedMs = await page.evaluate(() => window.islekeep.savesLoadedMs());
  const gameFrameMs = await page.evaluate(() => window.islekeepGameFrameMs);
  check(loadedMs >= holdMs && gameFrameMs > loadedMs, 'the game starts once the folder is in',
        `loaded at ${loadedMs.toFixed(0)} ms, first game frame at ${gameFrameMs.toFixed(0)} ms`);
  check(reloaded.settings.sound === false && reloaded.audio.muted, 'the setting survives a reload',
        JSON.stringify(reloaded.settings));
  check(reloaded.settings.vibration === true, 'the other setting kept its value too');
  const startsBefore = await page.evaluate(() => window.__soundStarts);
  await page.evaluate(() => window.islekeep.tapButton('SoundToggle'));
  await nextFrames(2);
  const clicked = await state();
  const starts = (await page.evaluate(() => window.__soundStarts)) - startsBefore;
  check(clicked.settings.sound && clicked.audio.played === reloaded.audio.played + 1 && starts === 1,
        'sound back on, its click plays through the browser\'s audio',
        `${JSON.stringify(clicked.audio)}, ${starts} Web Audio sounds started`);
  await page.evaluate(() => window.islekeep.tapButton('SoundToggle')); // off again for the offline start
  await page.waitForFunction(() => window.islekeep.savesIdle(), null, { timeout: 5000 });

  // Start over from the settings: the cog opens them (with the game's version), Start over
  // asks first, and the yes puts every record back to the beginning, in IndexedDB too, while
  // the switches keep their places.
  {
    // The first tap after a load, in a plain tab, asks for the whole screen.
    await touch('touchStart', [{ x: 195, y: 650 }]);
    await nextFrames(1);
    await touch('touchEnd', []);
    const full = await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 5000 })
      .then(() => true, () => false);
    check(full, 'the first tap in a plain tab takes the whole screen');
    await nextFrames(2);
    // Something to lose: two seconds of game time up and a little left, to the apple tree,
    // whose apples then come by themselves.
    const walkFrom = (await state()).clock;
    await touch('touchStart', [{ x: 195, y: 650 }]);
    await nextFrames(1);
    await touch('touchMove', [{ x: 177.5, y: 590 }]);
    await page.waitForFunction((t) => window.islekeep.state().clock >= t + 2.2, walkFrom, { timeout: 30000 });
    await touch('touchEnd', []);
    await page.waitForFunction(() => window.islekeep.state().record.resources >= 2, null, { timeout: 30000 });
    const before = await state();
    check(/^\d+\.\d+\.\d+$/.test(before.version), 'the page knows the game\'s version', before.version);
    check(await page.evaluate(() => window.islekeep.tapButton('SettingsButton')), 'the cog takes a tap');
    await nextFrames(2);
    const board = await page.evaluate(() => window.islekeep.uiRect('SettingsBoard'));
    check(board && board[0] >= 0 && board[2] <= viewport.width, 'the settings open on screen', JSON.stringify(board));
    check(await page.evaluate(() => window.islekeep.tapButton('StartOverButton')), 'Start over takes a tap');
    await nextFrames(2);
    const asked = await state();
    check(asked.record.resources >= before.record.resources, 'and only asks: nothing is lost yet',
          JSON.stringify(asked.record));
    const copies = await page.evaluate(() => window.islekeep.saveCopies());
    check(await page.evaluate(() => window.islekeep.tapButton('ConfirmStartOverButton')), 'the yes takes a tap');
    await nextFrames(2);
    const afresh = await state();
    check(afresh.record.resources === 0 && afresh.record.wave === 0, 'every record is back at the beginning',
          `${JSON.stringify(before.record)} -> ${JSON.stringify(afresh.record)}`);
    check(afresh.settings.sound === before.settings.sound, 'the switches keep their places');
    await page.waitForFunction((c) => window.islekeep.saveCopies() > c && window.islekeep.savesIdle(), copies,
                               { timeout: 5000 }).catch(() => {});
    await page.reload();
    await waitFrames(1);
    const again = await state();
    check(again.record.resources < before.record.resources && again.record.wave === 0,
          'and so is what a reload finds in IndexedDB', JSON.stringify(again.record));
  }

  // A saved change survives whatever the page does next, however soon: a reload, a
  // navigation away, a closed tab. Between the steps the sound goes on and off.
  {
    const soundNow = async (p) => {
      await p.waitForFunction(() => window.islekeep && (window.islekeepFrames || 0) >= 3, null, { timeout: 15000 });
      return p.evaluate(() => window.islekeep.state().settings.sound);
    };
    // A kept copy older than what IndexedDB holds is never put back.
    await page.evaluate(() => localStorage.setItem('islekeep-save:/data/preferences.json',
                                                   JSON.stringify({ time: 1, bytes: 'stale' })));
    await page.reload();
    check((await soundNow(page)) === false && (await page.evaluate(() => window.islekeep.savesRestored())) === 0,
          'a kept copy older than the saved folder is left out');
    check(await page.evaluate(() => window.islekeep.tapButton('SoundToggle')), 'sound on');
    await page.reload();
    check((await soundNow(page)) === true, 'a change made just before a reload survives it');
    await page.evaluate(() => window.islekeep.tapButton('SoundToggle'));
    await page.goto('about:blank');
    await page.goto(url);
    check((await soundNow(page)) === false, 'a change made just before leaving the page survives it');
    await page.evaluate(() => window.islekeep.tapButton('SoundToggle'));
    // The game in a tab of its own, closed at once after the change.
    await page.goto('about:blank');
    const other = await context.newPage();
    await other.goto(url);
    await soundNow(other);
    await other.evaluate(() => window.islekeep.tapButton('SoundToggle')); // off
    await other.close();
    await page.goto(url);
    check((await soundNow(page)) === false, 'a change made just before its tab is closed survives it');
    await page.waitForFunction(() => window.islekeep.savesIdle() && window.islekeep.savesWaiting() === 0, null,
                               { timeout: 5000 }).catch(() => {});
    check(await page.evaluate(() => window.islekeep.savesWaiting()) === 0,
          'once the folder is in IndexedDB no kept copy is left');
  }

  // A tap on the sawmill while a copy to IndexedDB is on its way. The copy used to list the
  // files to carry when it started and read them when IndexedDB answered: the player record,
  // saved just before, went in as it was after the tap (wood paid), the sawmill's record did
  // not (nothing paid in). A page gone before the next copy came back with the wood lost,
  // no plank and no production. A slow IndexedDB makes the moment certain here.
  {
    const bom = '\u00ef\u00bb\u00bf';
    const game = (p) => p.evaluate(() => window.islekeep.state());
    const sawmill = (s) => s.buildings.find((b) => b.id === 'sawmill');
    await page.evaluate((records) => {
      for (const [name, bytes] of Object.entries(records))
        localStorage.setItem('islekeep-save:/data/' + name, JSON.stringify({ time: Date.now() + 1000, bytes }));
    }, {
      GameController: bom + '{"ResourceCountList":[4,0,0,0,0,0,0,0],"Wave":0,"PlayerLevels":[0,0,0,0]}',
      sawmill: bom + '{"IsOpen":true,"CurrentResourceCounter":0}',
    });
    await page.reload();
    await waitFrames(3);
    await page.waitForFunction(() => window.islekeep.savesIdle() && window.islekeep.savesWaiting() === 0, null,
                               { timeout: 5000 }).catch(() => {});
    const before = await game(page);
    check(before.inventory[0] === 4 && sawmill(before).open && sawmill(before).queued === 0,
          'a game with the sawmill built and 4 wood', JSON.stringify({ inventory: before.inventory, sawmill: sawmill(before) }));
    // Past the buttons' own settling at the start.
    await page.waitForFunction(() => window.islekeep.state().clock > 2, null, { timeout: 30000 });
    await page.evaluate(() => {
      window.islekeep.slowSaves(1500);
      // The player record was saved on its own (an autosave), and its copy begins.
      window.islekeep.copyNow('GameController');
      window.islekeep.showDeploy('sawmill');
    });
    const shownAt = (await game(page)).clock;
    await page.waitForFunction((t) => window.islekeep.state().clock > t + 0.6, shownAt, { timeout: 30000 });
    const copies = await page.evaluate(() => window.islekeep.saveCopies());
    check(await page.evaluate(() => window.islekeep.tapDeploy('sawmill', false)), 'the sawmill\'s button takes a tap');
    const tapped = await game(page);
    check(tapped.inventory[0] === 1 && sawmill(tapped).queued === 1 && sawmill(tapped).producing,
          'the tap pays 3 wood into the sawmill, which starts', JSON.stringify({ inventory: tapped.inventory, sawmill: sawmill(tapped) }));
    // The copy in flight ends; the next, with the sawmill, is on its way when the page goes.
    await page.waitForFunction((c) => window.islekeep.saveCopies() > c, copies, { timeout: 10000 });
    await page.reload();
    await waitFrames(3);
    const back = await game(page);
    check(back.inventory[0] + 3 * sawmill(back).queued === 4 && (sawmill(back).queued === 0 || sawmill(back).producing),
          'after the page went away the wood is where the tap put it',
          JSON.stringify({ inventory: back.inventory, sawmill: sawmill(back) }));
    await page.waitForFunction(() => window.islekeep.savesIdle() && window.islekeep.savesWaiting() === 0, null,
                               { timeout: 5000 }).catch(() => {});
  }

  // Offline: once the service worker holds the site, it loads with no network at all.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 10000 })
    .catch(() => page.reload().then(() => waitFrames(3)));
  await context.setOffline(true);
  server.closeAllConnections?.();
  await page.reload();
  await waitFrames(3);
  const offline = await state();
  check(offline.frames >= 3 && offline.settings.sound === false, 'the game starts offline from the cache');
  await context.setOffline(false);

  // A first visit has no database to read: the game starts while IndexedDB is still making
  // the new one (slow here on purpose), and a change made meanwhile still reaches it.
  {
    const firstHoldMs = 4000;
    const fresh = await browser.newContext({ viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await fresh.addInitScript((ms) => { window.__firstVisitHoldMs = ms; }, firstHoldMs);
    await fresh.addInitScript(pageHooks);
    const p1 = await fresh.newPage();
    p1.on('pageerror', (e) => errors.push(String(e)));
    await p1.goto(url);
    await p1.waitForFunction(() => window.islekeep && (window.islekeepFrames || 0) >= 3, null, { timeout: 15000 });
    const early = await p1.evaluate(() => ({ now: performance.now(), island: window.islekeepGameFrameMs }));
    check(early.now < firstHoldMs && early.island < early.now, 'a first visit starts before IndexedDB has made its database',
          JSON.stringify(early));
    check(await p1.evaluate(() => window.islekeep.tapButton('SoundToggle')), 'a change meanwhile: sound off');
    await p1.waitForTimeout(600); // past the batching of copies
    const waiting = await p1.evaluate(() => ({
      now: performance.now(), idle: window.islekeep.savesIdle(), kept: window.islekeep.savesWaiting(),
      copies: window.islekeep.saveCopies(),
    }));
    check(waiting.now < firstHoldMs && !waiting.idle && waiting.kept > 0 && waiting.copies === 0,
          'its copy waits for the database, the change kept in localStorage meanwhile', JSON.stringify(waiting));
    await p1.waitForFunction(() => window.islekeep.saveCopies() > 0 && window.islekeep.savesIdle(), null,
                             { timeout: firstHoldMs + 10000 }).catch(() => {});
    const copied = await p1.evaluate(() => ({
      now: performance.now(), copies: window.islekeep.saveCopies(), kept: window.islekeep.savesWaiting(),
    }));
    check(copied.now >= firstHoldMs && copied.copies > 0 && copied.kept === 0,
          'once the database is there the copy goes in and takes the kept entries away', JSON.stringify(copied));
    // What IndexedDB itself holds, read past the game.
    const stored = await p1.evaluate(() => new Promise((done) => {
      const request = indexedDB.open('/data');
      request.onerror = () => done('no database');
      request.onsuccess = () => {
        const get = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/preferences.json');
        get.onerror = () => done('no file');
        get.onsuccess = () => done(get.result ? new TextDecoder().decode(get.result.contents) : 'no file');
      };
    }));
    check(stored.includes('"SoundOn":0'), 'IndexedDB holds the change', stored);
    await p1.reload();
    await p1.waitForFunction(() => window.islekeep && (window.islekeepFrames || 0) >= 3, null, { timeout: 15000 });
    check((await p1.evaluate(() => window.islekeep.state().settings.sound)) === false, 'and the reload finds it');
    await fresh.close();
  }

  // A phone at device pixel ratio 3: the UI scales and hangs from its corners, and the
  // curtain covers every pixel of the page.
  {
    const phone = await browser.newContext({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const p3 = await phone.newPage();
    p3.on('pageerror', (e) => errors.push(String(e)));
    await p3.goto(url);
    await p3.waitForFunction(() => window.islekeep && window.islekeep.state().clock > 1.6, null, { timeout: 90000 });
    const s3 = await p3.evaluate(() => window.islekeep.state());
    // 1170x2532 device pixels would be more than twice what a phone GPU fills in a frame:
    // the drawing buffer stops at twice the CSS pixels.
    check(s3.screen[0] === 780 && s3.screen[1] === 1688, 'at ratio 3 the canvas draws 780x1688 pixels',
          s3.screen.join('x'));
    const panel = await p3.evaluate(() => window.islekeep.uiRect('ResourceDisplay'));
    check(panel && panel[0] >= 0 && panel[0] < 30 && panel[1] >= 0 && panel[1] < 120 && panel[2] < 195,
          'the resource display sits in the top-left corner', JSON.stringify(panel));
    const sound = await p3.evaluate(() => window.islekeep.uiRect('SoundToggle'));
    check(sound && sound[2] <= 390 && sound[2] > 330 && sound[1] >= 0 && sound[3] < 100 && sound[2] - sound[0] > 30,
          'the sound switch sits in the top-right corner at a thumb\'s size', JSON.stringify(sound));
    // Every text reads on this phone: at the start and with a panel open.
    const readFaults = (texts, width) => {
      const least = 24 * width / 720;
      const shown = texts.filter((t) => !t.veiled);
      const faults = [];
      for (const t of shown) {
        const what = `"${t.text}" at ${JSON.stringify(t.rect)}`;
        if (t.hidden) faults.push(`${what} hidden`);
        else {
          if (t.size < least) faults.push(`${what} ${t.size} px < ${least.toFixed(1)}`);
          if (t.contrast < 4.5) faults.push(`${what} contrast ${t.contrast}`);
          if (t.clipped) faults.push(`${what} clipped`);
        }
      }
      for (let i = 0; i < shown.length; i++)
        for (let j = i + 1; j < shown.length; j++) {
          const [a, b] = [shown[i].rect, shown[j].rect];
          const w = Math.min(a[0] + a[2], b[0] + b[2]) - Math.max(a[0], b[0]);
          const h = Math.min(a[1] + a[3], b[1] + b[3]) - Math.max(a[1], b[1]);
          if (w > 1 && h > 1) faults.push(`"${shown[i].text}" overlaps "${shown[j].text}"`);
        }
      return faults;
    };
    const startTexts = await p3.evaluate(() => window.islekeep.uiAudit());
    const startFaults = readFaults(startTexts, s3.screen[0]);
    check(startTexts.length > 0 && startFaults.length === 0, 'every text at the start reads on the phone',
          startFaults.join('; '));
    check(await p3.evaluate(() => window.islekeep.tapButton('SettingsButton')), 'the cog opens its panel');
    await p3.waitForTimeout(600);
    const panelTexts = await p3.evaluate(() => window.islekeep.uiAudit());
    const panelFaults = readFaults(panelTexts, s3.screen[0]);
    const onTop = (texts) => texts.filter((t) => !t.world && !t.veiled).length;
    check(onTop(panelTexts) > onTop(startTexts) && panelFaults.length === 0,
          'every text of the settings panel reads on the phone', panelFaults.join('; '));
    check(await p3.evaluate(() => window.islekeep.tapButton('CloseSettingsButton')), 'and it closes');
    await p3.waitForTimeout(600);

    await p3.evaluate(() => window.islekeep.curtain(true));
    let black = 0;
    for (let i = 0; i < 20 && black < 1; i++) {
      await p3.waitForTimeout(250);
      const { pixels, channels } = decodePng(await p3.screenshot());
      let dark = 0;
      for (let k = 0; k < pixels.length; k += channels)
        if (pixels[k] < 6 && pixels[k + 1] < 6 && pixels[k + 2] < 6) dark++;
      black = dark / (pixels.length / channels);
    }
    check(black === 1, 'the curtain covers every pixel', `${(black * 100).toFixed(3)} % black`);
    await phone.close();
  }

  check(errors.length === 0, 'no errors on the page', errors.slice(0, 3).join(' | '));
} catch (e) {
  check(false, 'the browser run finished', String(e && e.stack || e));
} finally {
  await browser.close();
  server.close();
}

console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
