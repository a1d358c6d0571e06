// Keeps the page working offline once it has loaded: every file it fetches from
// its own origin is answered from the network when there is one (so a new build
// is picked up) and from the cache when there is none.
'use strict';
const CACHE = 'hayride-v1';
const SHELL = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'icon.svg',
  'hayride.js', 'hayride.wasm', 'hayride.data'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(SHELL); }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(request).then(function (hit) { return hit || Response.error(); });
  }));
});
