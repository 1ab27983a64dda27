// What the page and the service worker leave behind on their way into the site: comments and
// indentation, and, when the closure compiler is installed (scripts/setup), the long local
// names of their scripts, as the game's own script loses them. Their sources stay readable.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const closure = fileURLToPath(new URL('node_modules/.bin/google-closure-compiler', import.meta.url));

// Only whole-line comments go: a // inside a line may be part of a string. A template
// string may hold lines of any kind: a script with one stays as it is.
function stripScript(source) {
  if (source.includes('`')) return source;
  return source.split('\n').map((line) => line.trim()).filter((line) => line && !line.startsWith('//')).join('\n');
}

export const haveClosure = existsSync(closure);

export function minifyScript(source, withClosure = haveClosure) {
  if (!withClosure) return stripScript(source);
  // Simple mode renames nothing the page or emscripten's script reach (globals, properties)
  // and adds no helpers: the browsers the game needs run the scripts as written.
  return execFileSync(closure, ['--compilation_level', 'SIMPLE', '--language_out', 'ECMASCRIPT_2019',
                                '--rewrite_polyfills=false', '--inject_libraries=false', '--warning_level', 'QUIET'],
                      { input: source, stdio: ['pipe', 'pipe', 'pipe'] }).toString().trim();
}

function minifyStyle(source) {
  // The page's styles hold no strings, and a space after a colon is never part of a selector.
  return source.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s+/g, ' ').replace(/ ?([{};,]) ?/g, '$1').replace(/: /g, ':').trim();
}

// The page's inline scripts and styles minified, its comments and indentation dropped.
export function minifyPage(html, withClosure = haveClosure) {
  const parts = html.split(/(<script>[\s\S]*?<\/script>|<style>[\s\S]*?<\/style>)/);
  return parts.map((part, i) => {
    if (i % 2 === 0)
      return part.replace(/<!--[\s\S]*?-->/g, '').split('\n').map((line) => line.trim()).filter(Boolean).join('\n');
    const [, open, body, close] = part.match(/^(<\w+>)([\s\S]*)(<\/\w+>)$/);
    return open + (open === '<style>' ? minifyStyle(body) : minifyScript(body, withClosure)) + close;
  }).join('');
}
