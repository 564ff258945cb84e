// The heavy preview cycle (one Go of the benchmarks' heavy record inside an open operation, the
// run undoing the one before) natively, under node and in Debian's chromium: the same timing
// loop (bench/timing/preview_cycle_timing.cpp) built three ways. Each prints the fastest and
// the median of CYCLES cycles; ROUNDS runs of each are made and every line printed.
// Usage: node bench/scripts/wasm_preview_cycle.js NATIVE_BUILD WEB_BUILD [CYCLES [ROUNDS]]
//   NATIVE_BUILD holds bench/preview_cycle_timing, WEB_BUILD (configured with
//   -DSTORMLACE_BUILD_BENCH=ON) bench/preview_cycle_timing.js and preview_cycle_timing_web.js.
// Run it under `taskset -c 0,1` as well for the two-core figures.
'use strict';
const {execFileSync, spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));

const [nativeBuild, webBuild, cyclesText, roundsText] = process.argv.slice(2);
if (!nativeBuild || !webBuild) {
  console.error('usage: wasm_preview_cycle.js NATIVE_BUILD WEB_BUILD [CYCLES [ROUNDS]]');
  process.exit(2);
}
const cycles = String(Number(cyclesText || 30));
const rounds = Number(roundsText || 3);
const nodeRun = path.join(__dirname, '../../scripts/node-run.sh');

const figures = (line) => line.match(/min ([0-9.]+) ms, median ([0-9.]+) ms/).slice(1).map(Number);
const report = (name, lines) => {
  const all = lines.map(figures);
  const best = Math.min(...all.map((f) => f[0]));
  const medians = all.map((f) => f[1]).sort((a, b) => a - b);
  console.log(`${name}: min ${best.toFixed(2)} ms, median ${medians[Math.floor(medians.length / 2)].toFixed(2)} ms ` +
              `(${rounds} runs of ${cycles} cycles)`);
  return best;
};

(async () => {
  const native = [], node = [], chromium = [];
  for (let i = 0; i < rounds; i++) {
    native.push(execFileSync(path.join(nativeBuild, 'bench/preview_cycle_timing'), [cycles]).toString().trim());
    node.push(execFileSync(nodeRun, [path.join(webBuild, 'bench/preview_cycle_timing.js'), cycles]).toString().trim());
  }
  // The worker, the program and the plug-in served from one folder.
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'stormlace-cycle-'));
  for (const file of ['bench/preview_cycle_timing_web.js', 'bench/preview_cycle_timing_web.wasm',
                      'plugins/Stormlace.wasm'])
    fs.copyFileSync(path.join(webBuild, file), path.join(site, path.basename(file)));
  fs.copyFileSync(path.join(__dirname, 'wasm_preview_cycle_worker.js'), path.join(site, 'worker.js'));
  fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>preview cycle</title>');
  const server = spawn('python3', ['-m', 'http.server', '8798', '--bind', '127.0.0.1'],
                       {cwd: site, stdio: 'ignore'});
  await new Promise((r) => setTimeout(r, 800));
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: 'new',
                                          args: ['--no-sandbox']});
  try {
    for (let i = 0; i < rounds; i++) {
      const page = await browser.newPage();
      await page.goto('http://127.0.0.1:8798/');
      const result = await page.evaluate((n) => new Promise((resolve) => {
        const worker = new Worker('worker.js');
        worker.onmessage = (e) => resolve(e.data);
        worker.onerror = (e) => resolve({status: 70, lines: [String(e.message)]});
        worker.postMessage({cycles: n});
      }), cycles);
      if (result.status !== 0) throw new Error('chromium: ' + result.lines.join('\n'));
      chromium.push(result.lines.find((l) => l.includes('heavy preview cycle')));
      await page.close();
    }
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(site, {recursive: true, force: true});
  }
  console.log(native[0].replace(/: min.*/, ''));
  const n = report('native', native);
  const w = report('node', node);
  const c = report('chromium', chromium);
  console.log(`min against native: node ${(w / n).toFixed(2)}x, chromium ${(c / n).toFixed(2)}x`);
})().catch((e) => { console.error(e); process.exit(1); });
