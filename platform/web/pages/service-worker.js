// SPDX-License-Identifier: GPL-2.0-or-later
// Keeps the site's files, so that the pages start without the network after
// the first visit. The network comes first whenever there is one, so that a
// new version is never hidden behind a kept one.
'use strict';

const kCache = 'kalmo-pages';
const kFiles = @SITE_FILES@;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(kCache).then(cache => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin) return;
  event.respondWith(fetch(event.request).then(response => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(kCache).then(cache => cache.put(event.request, copy)));
    }
    return response;
  }).catch(() => caches.match(event.request, {ignoreSearch: true}).then(kept => kept || Response.error())));
});
