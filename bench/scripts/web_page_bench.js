// The page's figures in Debian's chromium: the dialog ready after loading from a local server,
// a changed value to the repainted preview (the default and the heavy record), the tool run in
// the worker against the same run of the Linux tool, and the sizes (the plug-in module, the
// whole page gzipped). Each timing is run ROUNDS times; min and median are printed.
// Usage: node bench/scripts/web_page_bench.js SITE_DIR LINUX_TOOL [ROUNDS]
// (run it under `taskset -c 0,1` as well for the two-core figures)
'use strict';
const {execFileSync, spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require(path.join(__dirname, '../../tests/web/node_modules/puppeteer-core'));

const [site, tool, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText || 7);
const heavy = ['lineSets=700', 'shapeKind=26', 'patternMode=1', 'lineColorMode=3',
  'shapeFillColorMode=4', 'shapeStrokeColorMode=1', 'randomOpacity=1', 'curvatureX=50',
  'curvatureY=-50', 'lineAngle=30', 'randomLineAngle=1', 'shapeAngle=45', 'randomShapeAngle=1'];

const stats = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `min ${sorted[0].toFixed(1)} ms, median ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} ms`;
};

function nativeMs(args) {
  const out = path.join(os.tmpdir(), 'stormlace-bench.svg');
  const times = [];
  for (let i = 0; i < rounds; i++) {
    const t = process.hrtime.bigint();
    execFileSync(tool, ['generate', ...args, '-o', out], {stdio: 'ignore'});
    times.push(Number(process.hrtime.bigint() - t) / 1e6);
  }
  return times;
}

(async () => {
  const server = spawn('python3', ['-m', 'http.server', '8799', '--bind', '127.0.0.1'],
                       {cwd: site, stdio: 'ignore'});
  await new Promise((r) => setTimeout(r, 800));
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: 'new',
                                          args: ['--no-sandbox']});
  const ready = [], firstArt = [];
  for (let i = 0; i < rounds; i++) {
    const page = await browser.newPage();
    await page.goto('http://127.0.0.1:8799/');
    await page.waitForFunction(() => document.body.dataset.ready === 'true', {timeout: 60000});
    ready.push(await page.evaluate(() => window.stormlace.dialogReadyMs));
    firstArt.push(await page.evaluate(() => window.stormlace.readyMs));
    await page.close();
  }
  console.log(`from the start of loading: the first dialog shown ${stats(ready)}; ` +
              `the art kept and the dialog open for work ${stats(firstArt)}`);
  const page = await browser.newPage();
  await page.goto('http://127.0.0.1:8799/');
  await page.waitForFunction(() => document.body.dataset.ready === 'true', {timeout: 60000});
  const idle = () => page.evaluate(() => window.stormlace.busy);
  // One user action on the item that edits `field`, as the dialog's controls send it.
  const set = (field, value) => page.evaluate((f, v) => {
    const item = window.stormlace.model.items.find((i) => i.field === f);
    if (item.kind === 'check') {
      if ((item.value !== 0) !== (v !== 0)) window.stormlace.act({do: 'click', item: item.n});
    } else if (item.kind === 'popup') {
      window.stormlace.act({do: 'choose', item: item.n, position: v});
    } else {
      window.stormlace.act({do: 'type', item: item.n, value: v});
    }
  }, field, value);
  for (const [name, sets] of [['default', []], ['heavy', heavy]]) {
    for (const assignment of sets) {
      const [field, value] = assignment.split('=');
      await set(field, Number(value));
      await idle();
    }
    const cycles = [];
    for (let i = 0; i < rounds; i++) {
      // A changed value: the stroke width's minimum, which every record draws with.
      await set('widthMin', 2 + i);
      await idle();
      cycles.push(await page.evaluate(() => window.stormlace.lastCycle.actionToPaintMs));
    }
    const objects = await page.evaluate(() => {
      const ops = window.stormlace.preview.ops, lengths = [0, 3, 3, 3, 7, 1, 1, 2, 1];
      let paths = 0;
      for (let i = 0; i < ops.length; i += lengths[ops[i]]) if (ops[i] === 1) paths++;
      return paths;
    });
    const native = nativeMs(['--seed', '100', ...sets.flatMap((x) => ['--set', x])]);
    console.log(`${name}: changed value to repainted preview ${stats(cycles)} ` +
                `(about ${objects} paths); Linux tool process, whole run ${stats(native)}`);
  }
  await browser.close();
  server.kill();
  const files = fs.readdirSync(site, {recursive: true}).filter((f) => fs.statSync(path.join(site, f)).isFile());
  const gz = files.reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(site, f)), {level: 9}).length, 0);
  const plugin = fs.statSync(path.join(site, 'Stormlace.wasm')).size;
  console.log(`plug-in module ${plugin} bytes (${zlib.gzipSync(fs.readFileSync(path.join(site, 'Stormlace.wasm'))).length} gzip); ` +
              `whole page ${gz} bytes gzip (${files.length} files)`);
})().catch((e) => { console.error(e); process.exit(1); });
