// Keeps the game playable offline once it has been loaded: the build and its music are cached, and a request
// is answered from the network when it can be (so an update is seen), else from the cache.
const CACHE = 'zorvane-v2';
const FILES = ['./', './index.html', './zorvane.js', './zorvane.wasm', './zorvane.data', './manifest.webmanifest',
               './icon.svg', './fonts/DejaVuSans.woff2', './fonts/DejaVuSans-Bold.woff2', './music/tracks.json'];

// Every track the music list names, so a game offline still has its music.
function musicFiles() {
  return fetch('./music/tracks.json').then((r) => (r.ok ? r.json() : {}))
    .then((list) => Object.values(list).map((t) => './music/' + t.file)).catch(() => []);
}

self.addEventListener('install', (e) => {
  e.waitUntil(Promise.all([caches.open(CACHE), musicFiles()])
    .then(([c, music]) => c.addAll(FILES.concat(music))).then(() => self.skipWaiting()));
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
