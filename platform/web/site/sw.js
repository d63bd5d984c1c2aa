// Keeps the game for offline play: the files every visit needs are cached when the worker
// installs; the page then names what else it loaded before the worker took charge (the atlas
// of its screen density), and everything the game fetches later (an instrument, a conductor) is
// cached the first time it arrives. A new build has a new cache name, and the old caches go.
'use strict';

const CACHE = 'podium-@BUILD@';
const CORE = @CORE@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(CORE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('podium-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  const urls = (event.data && event.data.podiumLoaded) || [];
  const own = urls.filter((u) => new URL(u).origin === location.origin);
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(own.map((u) =>
    cache.match(u).then((hit) => hit || cache.add(u).catch(() => null))))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }))));
});
