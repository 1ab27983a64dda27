// A small static file server for the browser build, on the loopback address unless told
// otherwise. Also imported by the browser test.
//   node static-server.mjs [--host ADDR] [--port N] DIR
// --host takes an IP address of this machine (0.0.0.0: the whole local network); --port 0
// takes any free port. --check only tells whether the options are good and the address free.
import { createServer } from 'node:http';
import { createReadStream, existsSync, statSync } from 'node:fs';
import { isIP } from 'node:net';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};

// Accept-Encoding as a map from each coding (lower case) to its weight, 1 when none is given.
// A weight that does not parse counts as a refusal, like q=0.
export function acceptedEncodings(header) {
  const weights = new Map();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.split(';').map((p) => p.trim());
    if (!name) continue;
    let q = 1;
    for (const param of params) {
      const [key, value] = param.split('=').map((p) => p.trim());
      if (key.toLowerCase() !== 'q') continue;
      q = /^(0(\.\d{0,3})?|1(\.0{0,3})?)$/.test(value || '') ? Number(value) : 0;
    }
    weights.set(name.toLowerCase(), q);
  }
  return weights;
}

export function serve(dir, port = 0, host = '127.0.0.1') {
  const root = resolve(dir);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    // Never outside the site, whatever the request says.
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const type = TYPES[extname(file)] || 'application/octet-stream';
      // The build stores brotli and gzip copies beside the files: send the one the browser
      // values most (brotli on a tie), never one it refused with q=0.
      const accepted = acceptedEncodings(req.headers['accept-encoding']);
      let encoding = null;
      let best = 0;
      for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
        const q = accepted.get(name) ?? accepted.get('*') ?? 0;
        if (q <= best || !existsSync(file + suffix)) continue;
        if (statSync(file + suffix).mtimeMs < statSync(file).mtimeMs) continue; // stale copy
        encoding = name;
        best = q;
      }
      if (encoding) file += encoding === 'br' ? '.br' : '.gz';
      // Every answer is checked again before use (no-cache), and the tag lets that check end in
      // a 304: the service worker's first filling then costs headers, not a second download.
      const { size, mtimeMs } = statSync(file);
      const tag = `"${size.toString(16)}-${Math.floor(mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
      const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', 'ETag': tag, 'Vary': 'Accept-Encoding' };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (String(req.headers['if-none-match'] || '').split(/\s*,\s*/).includes(tag)) {
        res.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') res.end();
      else createReadStream(file).pipe(res);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok({ server, url: `http://${host.includes(":") ? `[${host}]` : host}:${server.address().port}/` }));
  });
}

// The command line's options, or the one line that says what is wrong with them.
export function parseServeArgs(args) {
  const options = { host: '127.0.0.1', port: 8080, dir: null, check: false };
  for (let i = 0; i < args.length; i++) {
    const arg = args[i];
    if (arg === '--check') {
      options.check = true;
    } else if (arg === '--host' || arg === '--port' || arg === '--dir') {
      const value = args[++i];
      if (value === undefined || value === '') return { error: `${arg} needs a value` };
      if (arg === '--host') {
        // An address, never a name: a name would be looked up on the network.
        if (value !== 'localhost' && !isIP(value)) return { error: `bad address '${printable(value)}' for --host (expected an IP address such as 127.0.0.1 or 0.0.0.0)` };
        options.host = value === 'localhost' ? '127.0.0.1' : value;
      } else if (arg === '--port') {
        if (!/^\d{1,5}$/.test(value) || Number(value) > 65535) return { error: `bad port '${printable(value)}' for --port (expected 0 to 65535)` };
        options.port = Number(value);
      } else {
        options.dir = value;
      }
    } else if (!arg.startsWith('-') && options.dir === null) {
      options.dir = arg;
    } else if (/^\d+$/.test(arg) && options.dir !== null) {
      options.port = Number(arg); // the older form: DIR PORT
    } else {
      return { error: `unknown option '${printable(arg)}' (see ./play --web --help)` };
    }
  }
  if (!options.check && !options.dir) return { error: 'no folder to serve (usage: static-server.mjs [--host ADDR] [--port N] DIR)' };
  return { options };
}

function printable(text) {
  const shown = String(text).replace(/[\x00-\x1f\x7f]/g, (c) => `\\x${c.charCodeAt(0).toString(16).padStart(2, '0')}`);
  return shown.length > 80 ? `${shown.slice(0, 80)}...` : shown;
}

// Why listening failed, in words: a busy port or an address this machine does not have.
function listenError(e, host, port) {
  const where = `${host.includes(':') ? `[${host}]` : host}:${port}`;
  if (e.code === 'EADDRINUSE') return `port ${port} is in use on ${host} (choose another with --port N, or 0 for any free one)`;
  if (e.code === 'EADDRNOTAVAIL') return `${host} is not an address of this machine (try 127.0.0.1 or 0.0.0.0)`;
  if (e.code === 'EACCES') return `no permission to listen on ${where} (ports below 1024 need root)`;
  return `cannot listen on ${where}: ${e.code || e.message}`;
}

// The addresses a phone on the same network can open, for a server on every address.
function networkUrls(host, port) {
  const wildcard = host === '0.0.0.0' || host === '::';
  if (!wildcard) return [];
  const urls = [];
  for (const list of Object.values(networkInterfaces()))
    for (const a of list || [])
      if (!a.internal && (a.family === 'IPv4' || a.family === 4 || host === '::'))
        urls.push(`http://${a.family === 'IPv6' || a.family === 6 ? `[${a.address}]` : a.address}:${port}/`);
  return urls;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const { options, error } = parseServeArgs(process.argv.slice(2));
  if (error) {
    console.error(`play: ${error}`);
    process.exit(2);
  }
  const { host, port } = options;
  let served;
  try {
    served = await serve(options.dir || '.', port, host);
  } catch (e) {
    console.error(`play: ${listenError(e, host, port)}`);
    process.exit(2);
  }
  if (options.check) {
    served.server.close();
  } else {
    const bound = served.server.address().port;
    const local = host === '0.0.0.0' || host === '::' ? `http://127.0.0.1:${bound}/` : served.url;
    console.log(`Islekeep is served at ${local}  (Ctrl+C stops it)`);
    const others = networkUrls(host, bound);
    if (others.length) console.log(`On a phone on the same network open ${others.join(' or ')}`);
    else if (host === '0.0.0.0' || host === '::') console.log('This machine has no network address a phone could open.');
  }
}
