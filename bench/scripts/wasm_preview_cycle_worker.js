// The heavy preview cycle's timing loop (bench/timing/preview_cycle_timing.cpp, built for a
// browser worker as preview_cycle_timing_web.js) run in chromium by wasm_preview_cycle.js: the
// plug-in fetched and written into the program's file system, as the page's worker does, then
// the loop's main called once; its printed lines are posted back.
'use strict';
const lines = [];
self.Module = {
  noInitialRun: true,
  print: (line) => lines.push(line),
  printErr: (line) => lines.push(line),
};
importScripts('preview_cycle_timing_web.js');
self.onmessage = (event) => {
  const run = async () => {
    const plugin = await fetch('Stormlace.wasm');
    if (!plugin.ok) throw new Error('cannot fetch Stormlace.wasm: ' + plugin.status);
    FS.mkdirTree('/plugins');
    FS.writeFile('/plugins/Stormlace.wasm', new Uint8Array(await plugin.arrayBuffer()));
    const status = Module.callMain([String(event.data.cycles)]);
    self.postMessage({status, lines});
  };
  const started = () => run().catch((e) => self.postMessage({status: 70, lines: [String(e)]}));
  if (Module.calledRun) started(); else Module.onRuntimeInitialized = started;
};
