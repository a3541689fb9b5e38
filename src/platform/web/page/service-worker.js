// The page's service worker: keeps one build's files in a cache named after their contents, so
// that the game starts without a network, and a new build replaces the old one whole.
// tools/web/finish-page.js fills in the build's key and its files.
'use strict';
const version = '@VERSION@';
const files = '@FILES@';
const cacheName = 'bombo-' + version;
// How long the page itself may take to come from the network before the kept one is shown (a
// train in a tunnel answers nothing at all).
const pageSeconds = 4;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
      .then((cache) => cache.addAll(files))
      .then(() => self.skipWaiting()));
});

// Once this build's files are all kept, every other build's go.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names
          .filter((name) => name.startsWith('bombo-') && name !== cacheName)
          .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The page from the network when it answers (a new build's page names its own files), else the
// kept one; every other file from this build's cache, else the network. The names of a build's
// files carry their contents' key, so a page never gets another build's file under its name.
function thePage(request) {
  const kept = () => caches.open(cacheName).then((cache) => cache.match('index.html'))
      .then((page) => page || Response.error());
  return new Promise((resolve) => {
    let settled = false;
    const settle = (answer) => {
      if (settled) return;
      settled = true;
      resolve(answer);
    };
    const timer = setTimeout(() => settle(kept()), pageSeconds * 1000);
    fetch(request).then((response) => {
      clearTimeout(timer);
      settle(response.ok ? response : kept().then((page) => page.ok ? page : response));
    }, () => {
      clearTimeout(timer);
      settle(kept());
    });
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(thePage(request));
    return;
  }
  event.respondWith(caches.open(cacheName)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((kept) => kept || fetch(request)));
});
