// The page's behaviours through real input events in Debian's chromium (puppeteer-core, never
// a downloaded browser), the page served by a plain static file server as users serve it.
// Usage: node page_test.js SITE_DIR NATIVE_TOOL [SCREENSHOT.png]
// Each scenario prints one line; the run fails on the first broken one. NATIVE_TOOL is the
// Linux `stormlace`: the page's downloads must be its bytes.
'use strict';
const assert = require('assert');
const {execFileSync, spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [site, nativeTool, screenshot] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'stormlace-page-'));

function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-m', 'http.server', '0', '--bind', '127.0.0.1'],
                         {cwd: folder, stdio: ['ignore', 'pipe', 'pipe']});
    const seen = (data) => {
      const m = String(data).match(/port (\d+)/);
      if (m) resolve({server, url: `http://127.0.0.1:${m[1]}/`});
    };
    server.stdout.on('data', seen);
    server.stderr.on('data', seen);
    server.on('error', reject);
  });
}

const svgOf = (href) => decodeURIComponent(href.replace(/^data:image\/svg\+xml;charset=utf-8,/, ''));
async function art(page) {
  return svgOf(await page.$eval('#download-svg', (a) => a.getAttribute('href')));
}
async function idle(page) { await page.evaluate(() => window.stormlace.busy); }
async function settled(page) {
  await page.waitForFunction(() => document.body.dataset.ready === 'true', {timeout: 60000});
  await idle(page);
}
// The art's run record changes with every accepted run: wait for the next one.
async function nextArt(page, before) {
  await page.waitForFunction((b) => window.stormlace.art !== b, {timeout: 60000}, before);
  await idle(page);
  return art(page);
}
function native(args, script) {
  const out = path.join(work, 'native.svg');
  const extra = [];
  if (script) {
    fs.writeFileSync(path.join(work, 'script.json'), JSON.stringify(script));
    extra.push('--dialog-script', path.join(work, 'script.json'));
  }
  execFileSync(nativeTool, ['generate', ...args, ...extra, '-o', out], {stdio: 'ignore'});
  return fs.readFileSync(out, 'utf8');
}
function saved(name, text) {
  const file = path.join(work, name);
  fs.writeFileSync(file, text);
  return file;
}
const control = (page, field) => page.$(`[data-field="${field}"]`);
const valueOf = (page, field) => page.$eval(`[data-field="${field}"]`,
                                            (c) => c.type === 'checkbox' ? String(c.checked) : c.value);
async function typeInto(page, field, value) {
  const box = await control(page, field);
  await box.click({clickCount: 3});
  await box.type(String(value));
  await page.keyboard.press('Tab');  // the change event
  await idle(page);
}
// Shows the dialog page that holds the field's control (the plug-in's own page buttons).
async function showPageOf(page, field) {
  const visible = await page.$eval(`[data-field="${field}"]`, (c) => !c.closest('[hidden]'));
  if (visible) return;
  for (const button of [90, 91, 92, 93]) {
    await page.click(`[data-item="${button}"]`);
    await idle(page);
    if (await page.$eval(`[data-field="${field}"]`, (c) => !c.closest('[hidden]'))) return;
  }
  throw new Error('no page shows ' + field);
}
const previewPixels = (page) => page.$eval('#preview', (c) => c.toDataURL());
const allFields = (page) => page.evaluate(() => JSON.stringify(
  [...document.querySelectorAll('[data-field]')].map((c) => c.type === 'checkbox' ? c.checked : c.value)));

const scenarios = {
  async 'the default art is the tool\'s bytes'(page) {
    assert.strictEqual(await art(page), native(['--seed', '1']));
    assert.strictEqual(await page.$eval('#seed', (s) => s.textContent), '1');
    assert.strictEqual(await page.$eval('#summary', (s) => s.textContent),
                       '30 line sets, 90 objects, colours rgb, seed 1');
  },
  async 'the dialog is the plug-in\'s: its items at their places, pictures and tooltips'(page) {
    assert.strictEqual(await page.$$eval('#dialog-box [data-item]', (e) => e.length), 81);
    assert.strictEqual(await page.$eval('#dialog-title', (e) => e.textContent), 'Stormlace (Nimbo Vol 25) Plug-in');
    const box = await page.$eval('[data-item="5"]', (e) => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]);
    assert.deepStrictEqual(box, [180, 146, 60, 20]);
    assert.match(await page.$eval('[data-item="162"] img', (i) => i.getAttribute('src')), /icons\/drag-step\.png$/);
    assert.ok(await page.$eval('[data-item="162"] img', (i) => i.complete && i.naturalWidth > 0));
    assert.match(await page.$eval('[data-item="162"]', (e) => e.title), /^Drag to set .*Step x/);
    assert.strictEqual(await page.$eval('[data-item="46"]', (s) => s.options.length), 23);
    assert.strictEqual(await page.$eval('[data-item="81"]', (e) => e.title), 'Pick random settings to start from');
    // The four pages: the plug-in shows and hides their items, and bolds the page's caption.
    const shown = (n) => page.$eval(`[data-item="${n}"]`, (e) => !e.hidden);
    for (const [button, caption, own, other] of [[92, 97, 17, 9], [91, 96, 41, 17], [93, 98, 66, 41], [90, 95, 9, 66]]) {
      await page.click(`[data-item="${button}"]`);
      await idle(page);
      assert.ok(await shown(own), `item ${own} after page button ${button}`);
      assert.ok(!(await shown(other)), `item ${other} after page button ${button}`);
      assert.deepStrictEqual(await page.$$eval('[data-item="95"], [data-item="96"], [data-item="97"], [data-item="98"]',
                                               (e) => e.map((c) => c.classList.contains('bold'))),
                             [95, 96, 97, 98].map((c) => c === caption));
    }
  },
  async 'a typed value changes the preview and OK gives the tool\'s bytes'(page) {
    const before = await art(page);
    const pixels = await previewPixels(page);
    await showPageOf(page, 'lineSets');
    await typeInto(page, 'lineSets', 12);
    assert.strictEqual(await valueOf(page, 'lineSets'), '12');
    assert.notStrictEqual(await previewPixels(page), pixels);
    await page.select('[data-field="stepMode"]', '3');  // " Randomized vertical"
    await idle(page);
    const beforeShuffle = await previewPixels(page);
    await page.click('[data-item="80"]');  // Shuffle: new random numbers
    await idle(page);
    assert.notStrictEqual(await previewPixels(page), beforeShuffle);
    assert.strictEqual(await art(page), before);  // nothing kept before OK
    await page.click('#ok');
    const after = await nextArt(page, before);
    assert.match(await page.$eval('#summary', (s) => s.textContent), /12 line sets/);
    const from = saved('before.svg', before);
    assert.strictEqual(after, native(['--from', from],
                                      [{set: 5, value: 12}, {choose: 46, entry: 3}, {press: 80}]));
    assert.strictEqual(after, native(['--from', saved('ok.svg', after)]));
  },
  async 'a typed value beyond the range is clamped by the dialog'(page) {
    await showPageOf(page, 'lineSets');
    await typeInto(page, 'lineSets', 5000);
    assert.strictEqual(await valueOf(page, 'lineSets'), '700');
    await typeInto(page, 'lineSets', 12);
  },
  async 'a disabled item refuses'(page) {
    await showPageOf(page, 'stepY');
    if (!(await page.$eval('[data-field="stepY"]', (c) => c.disabled))) {
      await page.click('[data-field="linkStep"]');  // "[L] Step distance (xy)" disables stepY
      await idle(page);
    }
    assert.ok(await page.$eval('[data-item="10"]', (c) => c.disabled && c.matches('.disabled')));
    const shown = await valueOf(page, 'stepY');
    const pixels = await previewPixels(page);
    await page.click('[data-item="10"]', {clickCount: 3});
    await page.keyboard.type('77');
    await page.keyboard.press('Tab');
    await idle(page);
    assert.strictEqual(await valueOf(page, 'stepY'), shown);
    assert.strictEqual(await previewPixels(page), pixels);
    await page.click('[data-field="linkStep"]');
    await idle(page);
    assert.ok(!(await page.$eval('[data-item="10"]', (c) => c.disabled)));
  },
  async 'Tumble and a preset change the fields'(page) {
    const before = await allFields(page);
    await page.click('[data-item="81"]');
    await idle(page);
    const tumbled = await allFields(page);
    assert.notStrictEqual(tumbled, before);
    await page.select('[data-item="83"]', '2');  // " Hatch"
    await idle(page);
    assert.notStrictEqual(await allFields(page), tumbled);
    assert.strictEqual(await page.$eval('[data-item="83"]', (s) => s.selectedIndex), 2);
  },
  async 'drag-adjust with the mouse over the preview sets the field'(page) {
    await showPageOf(page, 'stepX');
    const button = await (await page.$('[data-item="162"]')).boundingBox();
    const canvas = await (await page.$('#preview')).boundingBox();
    await page.mouse.move(button.x + button.width / 2, button.y + button.height / 2);
    await page.mouse.down();
    await idle(page);
    // A quarter across the page: stepX runs from 400 at the left edge to -400 at the right.
    await page.mouse.move(canvas.x + canvas.width / 4, canvas.y + canvas.height / 2, {steps: 4});
    await idle(page);
    await page.mouse.up();
    await idle(page);
    const value = Number(await valueOf(page, 'stepX'));
    assert.ok(Math.abs(value - 200) < 6, 'stepX is ' + value);
  },
  async 'Cancel leaves the previous art'(page) {
    const committed = await art(page);
    const pixels = await previewPixels(page);
    await page.click('[data-item="81"]');
    await idle(page);
    assert.notStrictEqual(await previewPixels(page), pixels);
    const runs = await page.evaluate(() => window.stormlace.runs);
    await page.click('[data-item="2"]');
    await page.waitForFunction((r) => window.stormlace.runs > r, {timeout: 60000}, runs);
    await idle(page);
    assert.strictEqual(await art(page), committed);
  },
  async 'the document settings and a new seed reopen the dialog on them'(page) {
    const before = await art(page);
    const runs = await page.evaluate(() => window.stormlace.runs);
    await page.$eval('#page', (p) => { p.value = ''; });
    await page.type('#page', 'A4-landscape');
    await page.keyboard.press('Tab');  // each change opens the dialog again with it
    await idle(page);
    await page.type('#fill', '#ff8800');
    await page.keyboard.press('Tab');
    await idle(page);
    assert.ok(await page.evaluate(() => window.stormlace.runs) > runs);
    // The preview shows the landscape page before anything is kept.
    assert.ok(await page.$eval('#preview', (c) => c.width > c.height));
    assert.strictEqual(await art(page), before);
    await page.click('#ok');
    const after = await nextArt(page, before);
    assert.strictEqual(after, native(['--from', saved('settings.svg', before), '--page', 'A4-landscape',
                                      '--fill', '#ff8800']));
    // The settings now show what the art has, and keep it unless changed again.
    assert.strictEqual(await page.$eval('#page', (p) => p.value + '|' + p.placeholder), '|841.8898x595.2756pt');
    assert.strictEqual(await page.$eval('#fill', (p) => p.value), '');
    const seed = await page.$eval('#seed', (s) => s.textContent);
    const opened = await page.evaluate(() => window.stormlace.runs);
    await page.click('#new-seed');
    await page.waitForFunction((r) => window.stormlace.runs > r, {timeout: 60000}, opened);
    await idle(page);
    await page.click('#ok');
    const reseeded = await nextArt(page, after);
    const shown = await page.$eval('#seed', (s) => s.textContent);
    assert.notStrictEqual(shown, seed);
    assert.match(reseeded, new RegExp(`<stormlace:run [^>]*\\sseed="${shown}"`));
    await page.click('#undo');
    await idle(page);
    await page.click('#undo');
    await idle(page);
    assert.strictEqual(await art(page), before);
    assert.strictEqual(await page.$eval('#page', (p) => p.placeholder), '612x792pt');
  },
  async 'undo and redo step through the accepted arts'(page) {
    const before = await art(page);
    await page.click('[data-item="81"]');
    await idle(page);
    await page.click('#dialog-title');  // away from the dialog's controls: Enter accepts
    await page.keyboard.press('Enter');
    const after = await nextArt(page, before);
    const summary = await page.$eval('#summary', (s) => s.textContent);
    await page.click('#undo');
    await idle(page);
    assert.strictEqual(await art(page), before);
    await page.click('#redo');
    await idle(page);
    assert.strictEqual(await art(page), after);
    assert.strictEqual(await page.$eval('#summary', (s) => s.textContent), summary);
  },
  async 'the URL fragment reopens the same state and bytes'(page, browser) {
    const shown = await art(page);
    const link = page.url();
    assert.match(link, /#run=/);
    const other = await browser.newPage();
    await other.goto(link);
    await settled(other);
    assert.strictEqual(await art(other), shown);
    assert.strictEqual(await art(other), native(['--from', saved('link.svg', shown)]));
    assert.strictEqual(await allFields(other), await allFields(page));
    await other.close();
  },
  async 'a bad fragment gives one clear message and the default art'(page, browser, url) {
    const other = await browser.newPage();
    await other.goto(url + '#run=this-is-not-a-picture');
    await settled(other);
    const message = await other.$eval('#message', (m) => m.textContent);
    assert.match(message, /^The link holds no Stormlace picture/);
    assert.strictEqual(message.split('\n').length, 1);
    assert.strictEqual(await art(other), native(['--seed', '1']));
    await other.close();
  },
  async 'a dropped bad file gives one clear message and loses nothing'(page) {
    const before = await art(page);
    const fields = await allFields(page);
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.items.add(new File(['<svg xmlns="http://www.w3.org/2000/svg"/>'], 'broken.svg',
                              {type: 'image/svg+xml'}));
      document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true}));
    });
    await page.waitForFunction(() => !document.getElementById('message').hidden, {timeout: 60000});
    await idle(page);
    const message = await page.$eval('#message', (m) => m.textContent);
    assert.match(message, /^broken\.svg cannot be continued: /);
    assert.strictEqual(message.split('\n').length, 1);
    assert.strictEqual(await art(page), before);
    assert.strictEqual(await allFields(page), fields);
    // The dialog still works.
    await showPageOf(page, 'lineSets');
    await typeInto(page, 'lineSets', 9);
    assert.strictEqual(await valueOf(page, 'lineSets'), '9');
  },
  async 'a dropped Stormlace SVG opens its dialog and OK continues from its record'(page) {
    const dropped = native(['--seed', '5', '--set', 'lineSets=40']);
    const before = await art(page);
    await page.evaluate((text) => {
      const data = new DataTransfer();
      data.items.add(new File([text], 'mine.svg', {type: 'image/svg+xml'}));
      document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true}));
    }, dropped);
    await page.waitForFunction(() => window.stormlace.model && !window.stormlace.model.ended &&
      window.stormlace.model.items.find((i) => i.field === 'lineSets').value === 40, {timeout: 60000});
    await idle(page);
    assert.strictEqual(await art(page), before);  // nothing kept before OK
    await page.click('#ok');
    assert.strictEqual(await nextArt(page, before), native(['--from', saved('dropped.svg', dropped)]));
  },
  async 'a browser that cannot isolate the page says so in one message'(page, browser, url) {
    const context = await browser.createIncognitoBrowserContext();
    const other = await context.newPage();
    // No service worker to arrange the isolation with.
    await other.evaluateOnNewDocument(() =>
      Object.defineProperty(Navigator.prototype, 'serviceWorker', {get: () => undefined}));
    await other.goto(url);
    await other.waitForFunction(() => !document.getElementById('message').hidden, {timeout: 60000});
    const message = await other.$eval('#message', (m) => m.textContent);
    assert.match(message, /^This browser cannot run Stormlace here: /);
    assert.strictEqual(message.split('\n').length, 1);
    assert.strictEqual(await other.$eval('#status', (m) => m.textContent), 'Not ready');
    await context.close();
  },
  // Last: the server stops.
  async 'once loaded, the page opens offline'(page, browser, url, server) {
    server.kill();
    await new Promise((resolve) => server.once('exit', resolve));
    const other = await browser.newPage();
    await other.setCacheEnabled(false);  // only what the service worker kept
    await other.goto(url);
    await settled(other);
    assert.strictEqual(await art(other), native(['--seed', '1']));
    await other.close();
  },
};

(async () => {
  const {server, url} = await serve(site);
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: 'new',
                                          args: ['--no-sandbox']});
  let failed = 0;
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 860});
    await page.goto(url);
    await settled(page);
    for (const [name, scenario] of Object.entries(scenarios)) {
      try {
        await scenario(page, browser, url, server);
        console.log('ok    ' + name);
      } catch (e) {
        failed++;
        console.log('FAIL  ' + name + ': ' + e.message.split('\n')[0]);
      }
    }
    if (screenshot) {
      await idle(page);
      await page.click('[data-item="90"]');
      await idle(page);
      await page.evaluate(() => { document.getElementById('message').hidden = true; });
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.screenshot({path: screenshot});
    }
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(work, {recursive: true, force: true});
  }
  process.exit(failed ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });
