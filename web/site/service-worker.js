// The page's service worker: on the first visit it keeps every file of the
// site, so the page starts again with the network gone; a new build (a new
// version, made from the files' contents) replaces the old copy.
'use strict';

const kCache = 'quadratic-@QUADRATIC_SITE_VERSION@';
const kFiles = [
@QUADRATIC_SITE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(kCache)
      .then((cache) => cache.addAll(kFiles))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('quadratic-') && n !== kCache).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// The kept copy first: it is this build's; anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(kCache).then((cache) =>
      cache.match(event.request, {ignoreSearch: true}).then((kept) => kept || fetch(event.request)),
    ),
  );
});
