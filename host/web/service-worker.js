// The page's own service worker. SharedArrayBuffer, which the dialog's mailbox needs, exists
// only in a cross-origin isolated page; a plain static server sends no such headers, so this
// worker adds them (COOP and COEP) to every response of the site, and the page reloads once
// under it. It also keeps the page's files, so the page opens offline once it has loaded:
// the network first (a rebuilt page is seen at once), the kept copy when there is none.
'use strict';
const KEPT = 'stormlace-page-v1';
const FILES = ['./', 'index.html', 'page.css', 'page.js', 'page_dialog.js', 'page_paint.js',
               'worker.js', 'stormlace-page.js', 'stormlace-page.wasm', 'Stormlace.wasm'];

self.addEventListener('install', (event) => {
  self.skipWaiting();
  event.waitUntil(caches.open(KEPT).then((kept) => kept.addAll(FILES)).catch(() => {}));
});
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

function isolated(response) {
  if (response.status === 0) return response;  // opaque: nothing to add
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, {status: response.status, statusText: response.statusText,
                                      headers});
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    let response;
    try {
      response = await fetch(request);
      if (response.ok) {
        const copy = response.clone();
        caches.open(KEPT).then((kept) => kept.put(request, copy)).catch(() => {});
      }
    } catch (offline) {
      response = await caches.match(request, {ignoreSearch: true});
      if (!response) throw offline;
    }
    return isolated(response);
  })());
});
