// Keeps the game playable offline once it has been loaded: the build is cached, and a request is answered
// from the network when it can be (so an update is seen), else from the cache.
const CACHE = 'zorvane-v1';
const FILES = ['./', './index.html', './zorvane.js', './zorvane.wasm', './zorvane.data', './manifest.webmanifest',
               './icon.svg', './fonts/DejaVuSans.ttf', './fonts/DejaVuSans-Bold.ttf'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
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
