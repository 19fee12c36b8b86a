// Keeps the game's files for offline play: one cache per build, filled when the worker installs
// (the editor's when it is first opened) and dropped whole when a newer build's worker takes
// over. A page is served by the worker it started with, so a new sugar-isles.js never meets an
// old .wasm or .data. Saved progress lives in IndexedDB, which this worker never touches.
const BUILD = '@SUGAR_BUILD@';
const CACHE = 'sugar-isles-' + BUILD;
const FILES = @SUGAR_CACHED@;
// The level editor's files: fetched as one set when editor.html is first asked for, into the
// same cache, so they too are all of one build (and a player of the game never downloads them).
const EDITOR = @SUGAR_EDITOR@;

self.addEventListener('install', (event) => {
  // Each file checked with the server: a copy in the browser's HTTP cache may be of another
  // build, while one the page has just downloaded costs only the check.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((name) => new Request(name, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('sugar-isles-') && name !== CACHE).map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const key = keyOf(request);
    const found = await cache.match(key);
    if (found) return found;
    if (EDITOR.length && key === new URL('editor.html', self.registration.scope).href) {
      try {
        await cache.addAll(EDITOR.map((name) => new Request(name, { cache: 'no-cache' })));
        return (await cache.match(key)) || fetch(request);
      } catch (e) {
        return fetch(request);  // offline and never opened: the browser's own error page
      }
    }
    return fetch(request);
  }));
});

// The cached name of a request: the folder's address is its index.html, and an address's query
// (?level=, ?seed=) is the page's own business.
function keyOf(request) {
  const url = new URL(request.url);
  if (url.pathname.endsWith('/')) url.pathname += 'index.html';
  url.search = '';
  return url.href;
}
