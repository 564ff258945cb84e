// The page: the plug-in's dialog (its fields as the live dialog lists them), the preview, and
// the designer's document settings. Every change is one run of the tool in the worker
// (worker.js), continuing from the current art (--from), so what the page shows and offers
// for download is always the tool's own bytes. The state that draws the picture is the run
// record the art carries, kept in the URL fragment.
'use strict';

const $ = (id) => document.getElementById(id);
const worker = new Worker('worker.js');
let nextId = 1;
const pending = new Map();
worker.onmessage = (event) => {
  const done = pending.get(event.data.id);
  pending.delete(event.data.id);
  done(event.data);
};
function tool(args, files = {}, wanted = []) {
  return new Promise((resolve) => {
    const id = nextId++;
    pending.set(id, resolve);
    worker.postMessage({id, args, files, wanted});
  });
}

const state = {
  fields: [],          // the dialog's fields, as `stormlace fields` lists them
  art: null,           // the current SVG text (the preview)
  committed: null,     // the art before the dialog's changes (Cancel goes back to it)
  undo: [], redo: [],  // committed arts
  page: 1,
  busy: Promise.resolve(),
};
window.stormlace = state;  // for tests and scripts: the page's state, read only
state.run = (args) => runFrom(args);  // for benchmarks: one run continuing from the art

function showMessage(text) {
  const box = $('message');
  box.textContent = text;
  box.hidden = !text;
}
function setStatus(text) { $('status').textContent = text; }

// ---- the dialog's fields ------------------------------------------------------------------

function parseFields(text) {
  const fields = [];
  let pageButtons = [];
  for (const line of text.split('\n')) {
    const pages = line.match(/^dialogPage\s+page buttons ([\d ]+),/);
    if (pages) { pageButtons = pages[1].trim().split(/\s+/).map(Number); continue; }
    const m = line.match(/^(\w+)\s+item (\d+)\s+(?:page (\d+) (\S+)|all pages)\s+(.*)$/);
    if (!m || line.startsWith(' ')) continue;
    const field = {name: m[1], item: Number(m[2]), page: m[3] ? Number(m[3]) : 0,
                   pageName: m[4] || '', rest: m[5]};
    let k;
    if ((k = field.rest.match(/^(real|integer) (-?[\d.]+) \.\. (-?[\d.]+)/))) {
      Object.assign(field, {kind: k[1], min: Number(k[2]), max: Number(k[3])});
    } else if ((k = field.rest.match(/^check box "(.*)"/))) {
      Object.assign(field, {kind: 'check', caption: k[1]});
    } else if (field.rest.startsWith('list: ')) {
      field.kind = 'list';
      field.entries = [...field.rest.matchAll(/(\d+) '([^']*)'/g)].map((e) => [Number(e[1]), e[2].trim()]);
    } else {
      continue;
    }
    fields.push(field);
  }
  return {fields, pageButtons};
}

// The record's values as the art's run record holds them.
function settingsOf(svg) {
  const m = svg && svg.match(/<stormlace:settings>([\s\S]*?)<\/stormlace:settings>/);
  if (!m) return {};
  try { return JSON.parse(m[1]); } catch (e) { return {}; }
}
function seedOf(svg) {
  const m = svg && svg.match(/<stormlace:run [^>]*\bseed="(\d+)"/);
  return m ? m[1] : '';
}

function buildDialog(fields, pageButtons) {
  const nav = $('pages');
  const names = {};
  for (const f of fields) if (f.page) names[f.page] = f.pageName;
  pageButtons.forEach((item, i) => {
    const b = document.createElement('button');
    b.textContent = names[i + 1] || 'Page ' + (i + 1);
    b.dataset.item = item;
    b.addEventListener('click', () => showPage(i + 1));
    nav.appendChild(b);
  });
  const box = $('items');
  for (const f of fields) {
    if (f.name === 'dialogPage' || f.name === 'presetIndex' || f.name === 'preview') continue;
    const row = document.createElement('label');
    row.className = 'item' + (f.kind === 'check' ? ' check' : '');
    row.dataset.page = f.page;
    let control;
    if (f.kind === 'check') {
      control = document.createElement('input');
      control.type = 'checkbox';
      row.append(control, ' ' + f.caption);
      control.addEventListener('change', () => change(f, control.checked ? 'true' : 'false'));
    } else if (f.kind === 'list') {
      control = document.createElement('select');
      for (const [value, text] of f.entries) control.add(new Option(text, value));
      row.append(f.name, control);
      control.addEventListener('change', () => change(f, control.value));
    } else {
      control = document.createElement('input');
      control.type = 'number';
      control.min = f.min;
      control.max = f.max;
      control.step = f.kind === 'integer' ? 1 : 'any';
      row.append(f.name, control);
      control.addEventListener('change', () => change(f, control.value));
      dragAdjust(control, f);
    }
    control.dataset.field = f.name;
    control.dataset.item = f.item;
    box.appendChild(row);
  }
  const presets = fields.find((f) => f.name === 'presetIndex');
  if (presets) {
    $('presets').dataset.item = presets.item;
    $('presets').dataset.field = presets.name;
    $('presets').add(new Option('—', ''));
    for (const [value, text] of presets.entries) $('presets').add(new Option(text, value));
  }
  showPage(1);
}

function showPage(page) {
  state.page = page;
  for (const row of $('items').children)
    row.hidden = !(row.dataset.page === '0' || Number(row.dataset.page) === page);
  [...$('pages').children].forEach((b, i) => b.setAttribute('aria-pressed', String(i + 1 === page)));
}

function showValues(svg) {
  const values = settingsOf(svg);
  for (const control of $('items').querySelectorAll('[data-field]')) {
    const v = values[control.dataset.field];
    if (v === undefined) continue;
    if (control.type === 'checkbox') control.checked = Boolean(v);
    else control.value = String(v);
  }
  $('seed').textContent = seedOf(svg);
}

// Dragging over a number field changes it by one step per pixel, as the studio's spin fields.
function dragAdjust(control, field) {
  let start = null;
  control.addEventListener('pointerdown', (e) => {
    if (!e.altKey) return;
    start = {x: e.clientX, value: Number(control.value) || 0};
    control.setPointerCapture(e.pointerId);
    e.preventDefault();
  });
  control.addEventListener('pointermove', (e) => {
    if (!start) return;
    const step = field.kind === 'integer' ? 1 : (field.max - field.min) / 500;
    const v = Math.min(field.max, Math.max(field.min, start.value + (e.clientX - start.x) * step));
    control.value = field.kind === 'integer' ? Math.round(v) : Number(v.toFixed(2));
  });
  control.addEventListener('pointerup', () => {
    if (!start) return;
    start = null;
    change(field, control.value);
  });
}

// ---- runs ---------------------------------------------------------------------------------

function documentOptions() {
  const options = [];
  const page = $('page').value.trim();
  if (page && page !== '612x792pt') options.push('--page', page);
  if ($('color-model').value !== 'rgb') options.push('--color-model', $('color-model').value);
  if ($('fill').value.trim()) options.push('--fill', $('fill').value.trim());
  if ($('stroke').value.trim()) options.push('--stroke', $('stroke').value.trim());
  return options;
}

// One tool run continuing from the current art; the art changes only when the run succeeds.
function runFrom(extra, files = {}) {
  state.busy = state.busy.then(async () => {
    const args = ['generate'];
    const inputs = Object.assign({}, files);
    if (state.art) {
      inputs['/work/current.svg'] = state.art;
      args.push('--from', '/work/current.svg');
    }
    args.push(...extra, '-o', '/work/art.svg');
    setStatus('Drawing…');
    const started = performance.now();
    const result = await tool(args, inputs, ['/work/art.svg']);
    if (result.status !== 0 || !result.files['/work/art.svg']) {
      showMessage(result.err.split('\n').filter(Boolean).pop() || 'the run failed');
      showValues(state.art);
      setStatus('Ready');
      return false;
    }
    showMessage('');
    await show(result.files['/work/art.svg'], result.out);
    state.lastRun = {toolMs: result.ms, totalMs: performance.now() - started};
    setStatus('Ready');
    return true;
  });
  return state.busy;
}

function show(svg, summary) {
  state.art = svg;
  showValues(svg);
  $('summary').textContent = summary || '';
  const href = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
  $('download-svg').href = href;
  keepInFragment(svg);
  return new Promise((resolve) => {
    const img = $('preview');
    img.onload = img.onerror = () => resolve();
    img.src = href;
  });
}

function change(field, value) { return runFrom(['--set', field.name + '=' + value]); }

// ---- the URL fragment: the run record the art carries --------------------------------------

function metadataOf(svg) {
  const m = svg.match(/<metadata>[\s\S]*<\/metadata>/);
  return m ? m[0] : '';
}
function toBase64Url(text) {
  const bytes = new TextEncoder().encode(text);
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}
function fromBase64Url(text) {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return new TextDecoder('utf-8', {fatal: true}).decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
}
function keepInFragment(svg) {
  const fragment = '#run=' + toBase64Url(metadataOf(svg));
  history.replaceState(null, '', fragment);
  $('link').href = location.href;
}
function linkDocument(metadata) {
  return '<svg xmlns="http://www.w3.org/2000/svg" xmlns:stormlace="urn:stormlace:run">\n' +
         metadata + '\n</svg>\n';
}

// ---- the buttons --------------------------------------------------------------------------

function commit() {
  if (state.committed !== null && state.committed !== state.art) {
    state.undo.push(state.committed);
    state.redo = [];
  }
  state.committed = state.art;
}

function wire() {
  $('tumble').addEventListener('click', () => runFrom(['--tumble']));
  $('shuffle').addEventListener('click', () => runFrom(['--shuffle']));
  $('presets').addEventListener('change', () => {
    if ($('presets').value !== '') runFrom(['--preset', $('presets').value]);
    $('presets').value = '';
  });
  $('ok').addEventListener('click', () => { state.busy = state.busy.then(commit); });
  $('cancel').addEventListener('click', () => {
    state.busy = state.busy.then(() => show(state.committed));
  });
  $('new-seed').addEventListener('click', () =>
    runFrom(['--seed', String(1 + Math.floor(Math.random() * 2147483646))]));
  for (const id of ['page', 'color-model', 'fill', 'stroke'])
    $(id).addEventListener('change', () => runFrom(documentOptions()));
  $('palette').addEventListener('change', async () => {
    const file = $('palette').files[0];
    if (file) runFrom(['--swatches', '/work/palette.gpl'], {'/work/palette.gpl': await file.text()});
  });
  $('undo').addEventListener('click', () => {
    state.busy = state.busy.then(async () => {
      if (!state.undo.length) return;
      state.redo.push(state.committed);
      state.committed = state.undo.pop();
      await show(state.committed);
    });
  });
  $('redo').addEventListener('click', () => {
    state.busy = state.busy.then(async () => {
      if (!state.redo.length) return;
      state.undo.push(state.committed);
      state.committed = state.redo.pop();
      await show(state.committed);
    });
  });
  $('download-png').addEventListener('click', () => downloadPng(Number($('dpi').value) || 150));
  document.addEventListener('dragover', (e) => { e.preventDefault(); document.body.classList.add('dropping'); });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', async (e) => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    const file = e.dataTransfer.files[0];
    if (!file) return;
    const name = /\.json$/i.test(file.name) ? '/work/dropped.json' : '/work/dropped.svg';
    const previous = state.art;
    state.art = null;  // the dropped document is what the run continues from
    const ok = await runFrom(['--from', name], {[name]: await file.text()});
    if (!ok) await show(previous);
    else commit();
  });
}

// The browser draws the PNG from the same SVG the download holds.
function downloadPng(dpi) {
  const img = new Image();
  img.onload = () => {
    const canvas = document.createElement('canvas');
    canvas.width = Math.round(img.naturalWidth * dpi / 96 * 96 / 72);
    canvas.height = Math.round(img.naturalHeight * dpi / 96 * 96 / 72);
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

async function start() {
  const t0 = performance.now();
  if (typeof WebAssembly !== 'object') {
    showMessage('This browser cannot run WebAssembly, which Stormlace needs.');
    return;
  }
  const listed = await tool(['fields']);
  if (listed.status !== 0) {
    showMessage('The plug-in could not be loaded: ' + listed.err);
    setStatus('Not ready');
    return;
  }
  const {fields, pageButtons} = parseFields(listed.out);
  state.fields = fields;
  buildDialog(fields, pageButtons);
  wire();
  state.dialogReadyMs = performance.now() - t0;
  const fragment = location.hash.match(/^#run=([A-Za-z0-9_-]+)$/);
  let opened = false;
  if (location.hash && location.hash !== '#') {
    let metadata = null;
    try {
      metadata = fragment ? fromBase64Url(fragment[1]) : null;
    } catch (e) { /* not base64 or not UTF-8 */ }
    if (metadata && metadata.startsWith('<metadata>')) {
      opened = await runFrom(['--from', '/work/link.svg'], {'/work/link.svg': linkDocument(metadata)});
    }
    if (!opened) {
      const why = $('message').textContent;
      await runFrom(['--seed', '1']);
      showMessage('The link holds no Stormlace picture' + (why ? ' (' + why + ')' : '') +
                  '; the default art is shown.');
    }
  } else {
    await runFrom(['--seed', '1']);
  }
  state.committed = state.art;
  state.readyMs = performance.now() - t0;
  document.body.dataset.ready = 'true';
}
start();
