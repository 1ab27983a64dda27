// The site's server: which stored encoding a request gets, and how a bad start is told.
// Loopback only. node static_server_test.mjs   Exit 0: passed; 1: failed.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseServeArgs, serve } from '../../scripts/static-server.mjs';

const SERVER = fileURLToPath(new URL('../../scripts/static-server.mjs', import.meta.url));
let failures = 0;
let passes = 0;
function check(ok, what, detail = '') {
  if (ok) passes++;
  else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
}

function get(url, acceptEncoding) {
  return new Promise((ok, fail) => {
    const headers = acceptEncoding === undefined ? {} : { 'Accept-Encoding': acceptEncoding };
    request(url, { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => ok({ status: res.statusCode, encoding: res.headers['content-encoding'] || null, body: Buffer.concat(chunks).toString() }));
    }).on('error', fail).end();
  });
}

const dir = mkdtempSync(join(tmpdir(), 'isle-serve-'));
try {
  // Stand-ins for the stored copies: each body says which file was sent.
  writeFileSync(join(dir, 'game.js'), 'plain');
  writeFileSync(join(dir, 'game.js.gz'), 'gzip');
  writeFileSync(join(dir, 'game.js.br'), 'br');
  writeFileSync(join(dir, 'old.js'), 'plain');
  writeFileSync(join(dir, 'old.js.gz'), 'gzip');
  utimesSync(join(dir, 'old.js.gz'), new Date(0), new Date(0));

  const { server, url } = await serve(dir, 0);
  try {
    const cases = [
      ['game.js', undefined, null],
      ['game.js', 'gzip', 'gzip'],
      ['game.js', 'gzip, deflate, br', 'br'],
      ['game.js', 'gzip;q=0', null],
      ['game.js', 'br;q=0, gzip', 'gzip'],
      ['game.js', 'br;q=0.2, gzip;q=0.8', 'gzip'],
      ['game.js', 'br;q=0.8, gzip;q=0.8', 'br'],
      ['game.js', 'GZip ; Q=1', 'gzip'],
      ['game.js', '*', 'br'],
      ['game.js', '*;q=0', null],
      ['game.js', 'gzip;q=0, *', 'br'],
      ['game.js', 'br;q=0, *;q=0.5', 'gzip'],
      ['game.js', 'gzip;q=high', null],
      ['game.js', 'identity', null],
      ['old.js', 'gzip', null], // a copy older than its file is stale
    ];
    for (const [file, header, expected] of cases) {
      const res = await get(url + file, header);
      const body = expected || 'plain';
      check(res.status === 200 && res.encoding === expected && res.body === body,
            `${file} with Accept-Encoding ${JSON.stringify(header ?? '(none)')} is sent ${expected || 'as it is'}`,
            `${res.encoding}, ${res.body}`);
    }
  } finally {
    server.close();
  }

  check(parseServeArgs([dir]).options?.host === '127.0.0.1', 'the default address is this machine only');
  check(parseServeArgs(['--host', '0.0.0.0', '--port', '0', dir]).options?.host === '0.0.0.0',
        'the local network when asked');

  // Every bad start is one line and status 2, never a stack trace.
  const busy = await serve(dir, 0);
  try {
    const port = String(busy.server.address().port);
    const starts = [
      [['--port', port, dir], 'in use'],
      [['--check', '--port', port], 'in use'],
      [['--port', '65536', dir], 'bad port'],
      [['--port', '-1', dir], 'bad port'],
      [['--host', '999.0.0.1', dir], 'bad address'],
      [['--host', 'phone.example', dir], 'bad address'],
      [['--host'], 'needs a value'],
      [['--frobnicate', dir], 'unknown option'],
    ];
    for (const [args, mentions] of starts) {
      const run = spawnSync(process.execPath, [SERVER, ...args], { encoding: 'utf8', timeout: 10000 });
      const lines = run.stderr.trim().split('\n');
      check(run.status === 2 && lines.length === 1 && lines[0].includes(mentions),
            `${args.join(' ')}: one line, status 2`, `${run.status}: ${run.stderr.trim()}`);
    }
  } finally {
    busy.server.close();
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}

console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
