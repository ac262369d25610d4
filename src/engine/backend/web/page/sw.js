// Keeps the game playable offline once it has been loaded: the build and its music are cached, and a request
// is answered from the network when it can be (so an update is seen), else from the cache.
const CACHE = 'zorvane-v3';
const FILES = ['./', './index.html', './zorvane.js', './zorvane.wasm', './zorvane.data', './manifest.webmanifest',
               './icon.svg', './fonts/DejaVuSans.woff2', './fonts/DejaVuSans-Bold.woff2', './music/tracks.json'];

// The page registers this once its title is up, so these come from the browser's own cache, unchanged.
self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// Every track the music list names, one at a time, each fetched only if not kept yet: the page asks for this
// once its title is up, so that a game played offline later still has its music.
let caching = null;
function cacheMusic() {
  return caches.open(CACHE).then((c) => fetch('./music/tracks.json')
    .then((r) => (r.ok ? r.json() : {}))
    .then((list) => Object.values(list).reduce((done, t) => done.then(() => {
      const file = './music/' + t.file;
      return c.match(file).then((kept) => kept || fetch(file).then((r) => (r.ok ? c.put(file, r) : null)));
    }), Promise.resolve())))
    .catch(() => {});
}

self.addEventListener('message', (e) => {
  if (e.data !== 'cache music') return;
  if (!caching) caching = cacheMusic().finally(() => { caching = null; });
  e.waitUntil(caching);
});

self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== self.location.origin) return;
  e.respondWith(fetch(e.request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((c) => c.put(e.request, copy));
    }
    return response;
  }).catch(() => caches.match(e.request, {ignoreSearch: true})));
});
