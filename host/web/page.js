// The page: the plug-in's own dialog (page_dialog.js), the live preview painted from the
// worker's draw list (page_paint.js), and the designer's document settings. Each opening of
// the dialog is one run of the tool in the worker (worker.js), continuing from the current
// art (--from); the dialog stays open in that run while the person works it, every action
// going to the dialog manager through a mailbox in a SharedArrayBuffer. OK ends the run with
// the tool's own bytes, which become the current art (a new undo step); Cancel keeps the art
// before it. The dialog then opens again on the current art. The state that draws the
// picture is the run record the art carries, kept in the URL fragment.
'use strict';

const $ = (id) => document.getElementById(id);

const state = {
  art: null,           // the current SVG text: the last accepted run's bytes
  undo: [], redo: [],  // earlier and undone arts
  model: null,         // the dialog as last shown
  preview: null,       // the art as last shown: {ops, styles, page}
  running: false,      // a run (and so the dialog) is open in the worker
  runs: 0,             // dialogs opened so far
  next: null,          // the run to open once this one has ended
  lastCycle: null,     // {actionToPaintMs}: the last action's time to the repainted preview
};
window.stormlace = state;  // for tests and scripts: the page's state, read only
state.act = (action) => act(action);  // for benchmarks: one user action of the dialog

function showMessage(text) {
  const box = $('message');
  box.textContent = text;
  box.hidden = !text;
}
function setStatus(text) { $('status').textContent = text; }

// ---- the worker and its mailbox -----------------------------------------------------------

const MAILBOX_BYTES = 65536;
let worker = null, words = null, bytes = null;
let nextId = 1;
const pending = new Map();
const actions = [];     // waiting to go, oldest first
let inFlight = null;    // the action the dialog is working on: {sent}
let waiters = [];       // resolved when the page is idle

function startWorker() {
  const mailbox = new SharedArrayBuffer(8 + MAILBOX_BYTES);
  words = new Int32Array(mailbox, 0, 2);
  bytes = new Uint8Array(mailbox, 8);
  worker = new Worker('worker.js');
  worker.postMessage({kind: 'mailbox', buffer: mailbox});
  worker.onmessage = (event) => {
    if (event.data.kind === 'dialog') {
      dialogShown(event.data);
      return;
    }
    const done = pending.get(event.data.id);
    pending.delete(event.data.id);
    done(event.data);
  };
}
function tool(args, files = {}, wanted = []) {
  return new Promise((resolve) => {
    const id = nextId++;
    pending.set(id, resolve);
    worker.postMessage({id, args, files, wanted});
  });
}

// One action at a time: the next goes when the model that answers this one has come.
function act(action) {
  if (!state.running || !state.model || state.model.ended) return;
  const last = actions[actions.length - 1];
  if (last && last.do === 'move' && action.do === 'move') actions.pop();  // only the latest
  actions.push(action);
  deliver();
}
function deliver() {
  if (inFlight || !actions.length) return;
  const action = actions.shift();
  const text = new TextEncoder().encode(JSON.stringify(action));
  bytes.set(text.subarray(0, MAILBOX_BYTES));
  Atomics.store(words, 1, Math.min(text.length, MAILBOX_BYTES));
  Atomics.store(words, 0, 1);
  Atomics.notify(words, 0);
  inFlight = {sent: performance.now()};
}
function settleIfIdle() {
  if (inFlight || actions.length || state.next || !state.model || state.model.ended) return;
  const ready = waiters;
  waiters = [];
  for (const resolve of ready) resolve();
}
// Resolves once every action sent has been answered and the dialog is open and waiting.
Object.defineProperty(state, 'busy', {
  get() {
    return new Promise((resolve) => { waiters.push(resolve); settleIfIdle(); });
  },
});

let dialogView = null;
function dialogShown(message) {
  const model = JSON.parse(message.model);
  state.model = model;
  state.preview = {ops: message.ops, styles: message.styles, page: message.page};
  dialogView.show(model);
  fitPreview(message.page);
  paintArt($('preview'), state.preview);
  if (inFlight) state.lastCycle = {actionToPaintMs: performance.now() - inFlight.sent};
  inFlight = null;
  if (model.alert) showMessage(model.alert);
  if (model.refused) setStatus('Refused: ' + model.refused);
  else setStatus(model.ended ? 'Drawing…' : 'Ready');
  // Both from the start of the page's loading (the navigation).
  if (!state.dialogReadyMs) state.dialogReadyMs = performance.now();
  if (model.ended) {
    actions.length = 0;
    return;
  }
  // The page's first dialog (the default art, or a link's) is accepted as it opens, so the
  // page has its art, download and link at once.
  if (state.art === null && !inFlight && !actions.length) {
    act({do: 'accept'});
    return;
  }
  if (!document.body.dataset.ready) {
    state.readyMs = performance.now();
    document.body.dataset.ready = 'true';
  }
  deliver();
  settleIfIdle();
}

// ---- runs: each one opening of the dialog -------------------------------------------------

// The settings the person changed: an empty one keeps what the art's record has (showArt
// empties them and shows the art's page size in its place).
function documentOptions() {
  const options = [];
  const page = $('page').value.trim();
  if (page) options.push('--page', page);
  if ($('color-model').value) options.push('--color-model', $('color-model').value);
  if ($('fill').value.trim()) options.push('--fill', $('fill').value.trim());
  if ($('stroke').value.trim()) options.push('--stroke', $('stroke').value.trim());
  return options;
}

// Opens the dialog in a new run once the open one has ended: the open dialog is cancelled.
// request: {args, files, from} (from: a file in `files` to continue from instead of the
// current art), {onFail(message)} to say how a failed run is reported.
function reopen(request) {
  state.next = request;
  if (state.running && state.model && !state.model.ended) {
    actions.length = 0;
    act({do: 'cancel'});  // after the answer to the action in flight, if there is one
  }
}

async function runDialog(request) {
  const args = ['generate'];
  const files = Object.assign({}, request.files || {});
  if (request.from) {
    args.push('--from', request.from);
  } else if (state.art) {
    files['/work/current.svg'] = state.art;
    args.push('--from', '/work/current.svg');
  } else {
    args.push('--seed', '1');
  }
  args.push(...(request.args || []), '-o', '/work/art.svg');
  state.running = true;
  state.model = null;
  state.runs = (state.runs || 0) + 1;
  const result = await tool(args, files, ['/work/art.svg']);
  state.running = false;
  const accepted = state.model && state.model.ended && state.model.result === 1;
  const svg = result.files['/work/art.svg'];
  if (result.status !== 0 || (accepted && !svg)) {
    const line = result.err.split('\n').filter(Boolean).pop() || 'the run failed';
    (request.onFail || showMessage)(line);
    return false;
  }
  if (accepted) {
    if (state.art !== null) { state.undo.push(state.art); state.redo = []; }
    showArt(svg, result.out);
  }
  if (request.onDone) request.onDone();
  return true;
}

// Runs dialogs for as long as the page is open: the next request, else the current art again.
async function dialogs() {
  for (;;) {
    const request = state.next || {};
    state.next = null;
    const ok = await runDialog(request);
    if (!ok && !state.next && !request.retrying) {
      // Nothing is lost: the dialog opens again on the art the page had.
      state.next = {retrying: true};
    } else if (!ok && request.retrying) {
      setStatus('Not ready');
      return;
    }
  }
}

// ---- the current art ----------------------------------------------------------------------

const summaries = new Map();  // art -> the tool's summary line of the run that drew it
function showArt(svg, summary) {
  if (summary !== undefined) summaries.set(svg, summary);
  else summary = summaries.get(svg);
  state.art = svg;
  // The tool's summary line without the file name it wrote in the worker.
  $('summary').textContent = (summary || '').replace(/^\/work\/art\.svg: /, '');
  $('download-svg').href = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
  $('seed').textContent = seedOf(svg);
  const size = svg.match(/<svg\b[^>]*?\swidth="([\d.]+)pt"[^>]*?\sheight="([\d.]+)pt"/);
  if (size) $('page').placeholder = size[1] + 'x' + size[2] + 'pt';
  for (const id of ['page', 'color-model', 'fill', 'stroke']) $(id).value = '';
  keepInFragment(svg);
}
function seedOf(svg) {
  // The user's seed, not the run seed (run-seed="...") beside it.
  const m = svg && svg.match(/<stormlace:run\b[^>]*?\sseed="(\d+)"/);
  return m ? m[1] : '';
}

function fitPreview(page) {
  const canvas = $('preview');
  const frame = $('preview-frame');
  const room = Math.max(200, frame.clientWidth - 18);  // inside its padding
  const high = Math.max(200, window.innerHeight * 0.8);
  const scale = Math.min(room / page[0], high / page[1]);
  const ratio = window.devicePixelRatio || 1;
  const cssWidth = Math.round(page[0] * scale), cssHeight = Math.round(page[1] * scale);
  if (canvas.style.width !== cssWidth + 'px') {
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
  }
  const w = Math.round(cssWidth * ratio), h = Math.round(cssHeight * ratio);
  if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
}

// ---- the URL fragment: the run record the art carries --------------------------------------

function metadataOf(svg) {
  const m = svg.match(/<metadata>[\s\S]*<\/metadata>/);
  return m ? m[0] : '';
}
function toBase64Url(text) {
  const data = new TextEncoder().encode(text);
  let binary = '';
  for (const b of data) binary += String.fromCharCode(b);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}
function fromBase64Url(text) {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return new TextDecoder('utf-8', {fatal: true}).decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
}
function keepInFragment(svg) {
  history.replaceState(null, '', '#run=' + toBase64Url(metadataOf(svg)));
  $('link').href = location.href;
}
function linkDocument(metadata) {
  return '<svg xmlns="http://www.w3.org/2000/svg" xmlns:stormlace="urn:stormlace:run">\n' +
         metadata + '\n</svg>\n';
}

// ---- the designer's controls --------------------------------------------------------------

function wire() {
  $('new-seed').addEventListener('click', () =>
    reopen({args: ['--seed', String(1 + Math.floor(Math.random() * 2147483646))]}));
  for (const id of ['page', 'color-model', 'fill', 'stroke'])
    $(id).addEventListener('change', () => reopen({args: documentOptions()}));
  $('palette').addEventListener('change', async () => {
    const file = $('palette').files[0];
    if (file) reopen({args: ['--swatches', '/work/palette.gpl'],
                      files: {'/work/palette.gpl': await file.text()}});
  });
  $('undo').addEventListener('click', () => {
    if (!state.undo.length) return;
    state.redo.push(state.art);
    showArt(state.undo.pop());
    reopen({});
  });
  $('redo').addEventListener('click', () => {
    if (!state.redo.length) return;
    state.undo.push(state.art);
    showArt(state.redo.pop());
    reopen({});
  });
  $('download-png').addEventListener('click', () => downloadPng(Number($('dpi').value) || 150));
  // The dialog manager's keys: Escape cancels; Enter accepts, except where it ends typing in
  // a field (which sends the value) or presses a focused button.
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') act({do: 'cancel'});
    if (e.key === 'Enter' && !e.target.closest('input, select, button, textarea, a')) act({do: 'accept'});
  });
  document.addEventListener('dragover', (e) => { e.preventDefault(); document.body.classList.add('dropping'); });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', async (e) => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    const file = e.dataTransfer.files[0];
    if (!file) return;
    const name = /\.json$/i.test(file.name) ? '/work/dropped.json' : '/work/dropped.svg';
    const text = await file.text();
    showMessage('');
    // The dropped document's dialog opens; accepting it makes its art the current one.
    reopen({from: name, files: {[name]: text},
            onFail: (why) => showMessage(file.name + ' cannot be continued: ' + why)});
  });
}

// The browser draws the PNG from the same SVG the download holds.
function downloadPng(dpi) {
  const img = new Image();
  img.onload = () => {
    const canvas = document.createElement('canvas');
    canvas.width = Math.round(img.naturalWidth * dpi / 72);
    canvas.height = Math.round(img.naturalHeight * dpi / 72);
    const g = canvas.getContext('2d');
    g.fillStyle = '#fff';
    g.fillRect(0, 0, canvas.width, canvas.height);
    g.drawImage(img, 0, 0, canvas.width, canvas.height);
    canvas.toBlob((blob) => {
      const a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = 'stormlace.png';
      a.click();
    }, 'image/png');
  };
  img.src = $('download-svg').href;
}

// ---- start --------------------------------------------------------------------------------

// SharedArrayBuffer needs a cross-origin isolated page: our service worker adds the headers
// a plain static server does not send, and the page reloads once under it.
async function isolate() {
  if (self.crossOriginIsolated) {
    sessionStorage.removeItem('stormlace-isolating');
    return true;
  }
  if (navigator.serviceWorker && window.isSecureContext &&
      !sessionStorage.getItem('stormlace-isolating')) {
    try {
      await navigator.serviceWorker.register('service-worker.js');
      await navigator.serviceWorker.ready;
      sessionStorage.setItem('stormlace-isolating', '1');
      location.reload();
      return false;
    } catch (e) { /* falls through to the message */ }
  }
  sessionStorage.removeItem('stormlace-isolating');
  showMessage('This browser cannot run Stormlace here: the dialog needs SharedArrayBuffer, which ' +
              'a browser gives only to a cross-origin isolated page, arranged by a service worker ' +
              '(open the page from localhost or https in a current browser).');
  setStatus('Not ready');
  return false;
}

async function start() {
  if (typeof WebAssembly !== 'object') {
    showMessage('This browser cannot run WebAssembly, which Stormlace needs.');
    return;
  }
  if (!(await isolate())) return;
  const preview = $('preview');
  dialogView = new DialogView($('dialog-box'), act, (e) =>
    artworkPoint(preview, state.preview ? state.preview.page : [612, 792], e.clientX, e.clientY));
  startWorker();
  wire();
  let first = {};
  if (location.hash && location.hash !== '#') {
    const fragment = location.hash.match(/^#run=([A-Za-z0-9_-]+)$/);
    let metadata = null;
    try {
      metadata = fragment ? fromBase64Url(fragment[1]) : null;
    } catch (e) { /* not base64 or not UTF-8 */ }
    const refuse = (why) => showMessage('The link holds no Stormlace picture' +
                                        (why ? ' (' + why + ')' : '') + '; the default art is shown.');
    if (metadata && metadata.startsWith('<metadata>')) {
      first = {from: '/work/link.svg', files: {'/work/link.svg': linkDocument(metadata)},
               onFail: refuse};
    } else {
      refuse('');
    }
  }
  state.next = first;
  dialogs();
}
start();
