// The page's host: the Stormlace tool built for WebAssembly (stormlace-page.js) in a worker.
// The tool loads the plug-in (Stormlace.wasm, written into the tool's file system in memory)
// with dlopen and talks to it only through PluginMain and the suites, as on Linux. Each run
// is one `stormlace generate` whose parameter dialog a person works in the page: while it is
// open, the dialog front end (web_dialog_front_end.h) posts {kind: 'dialog', model, styles,
// ops, page} after every step and waits in Atomics.wait on the mailbox the page gave
// ({kind: 'mailbox', buffer}) for the next action. When the run ends the worker answers
// {id, status, out, err, files: {path: text}, ms}.
'use strict';
let printed = [];
self.Module = {
  noInitialRun: true,
  print: (line) => printed.push({stream: 'out', line}),
  printErr: (line) => printed.push({stream: 'err', line}),
  locateFile: (file) => file,
};
// The plug-in's bytes come while the host's runtime compiles.
const pluginBytes = fetch('Stormlace.wasm').then((response) => {
  if (!response.ok) throw new Error('cannot fetch Stormlace.wasm: ' + response.status);
  return response.arrayBuffer();
});
pluginBytes.catch(() => {});  // reported when the runtime is ready and awaits it
importScripts('stormlace-page.js');

const ready = new Promise((resolve, reject) => {
  Module.onRuntimeInitialized = async () => {
    try {
      const plugin = new Uint8Array(await pluginBytes);
      FS.mkdirTree('/plugins');
      FS.mkdirTree('/work');
      FS.writeFile('/plugins/Stormlace.wasm', plugin);
      FS.chdir('/work');
      resolve();
    } catch (e) {
      reject(e);
    }
  };
});

// Not "run": the emscripten runtime the worker imports has a global of that name.
function runTool(args, files, wanted) {
  for (const [path, text] of Object.entries(files || {})) FS.writeFile(path, text);
  for (const path of wanted || []) {
    try { FS.unlink(path); } catch (e) { /* not there */ }
  }
  printed = [];
  const started = performance.now();
  let status;
  try {
    // The plug-in option is the command's own: it follows the command's name.
    status = Module.callMain([args[0], '--plugin', '/plugins/Stormlace.wasm'].concat(args.slice(1)));
  } catch (e) {
    status = typeof e === 'object' && e && 'status' in e ? e.status : 70;
    printed.push({stream: 'err', line: 'stormlace: ' + e});
  }
  const ms = performance.now() - started;
  const out = {};
  for (const path of wanted || []) {
    try { out[path] = FS.readFile(path, {encoding: 'utf8'}); } catch (e) { /* not written */ }
  }
  return {
    status: status === undefined ? 0 : status, ms,
    out: printed.filter((p) => p.stream === 'out').map((p) => p.line).join('\n'),
    err: printed.filter((p) => p.stream === 'err').map((p) => p.line).join('\n'),
    files: out,
  };
}

self.onmessage = async (event) => {
  if (event.data.kind === 'mailbox') {
    self.stormlaceMailbox = event.data.buffer;
    return;
  }
  const {id, args, files, wanted} = event.data;
  try {
    await ready;
    self.postMessage(Object.assign({id}, runTool(args, files, wanted)));
  } catch (e) {
    self.postMessage({id, status: 70, out: '', err: String(e), files: {}, ms: 0});
  }
};
