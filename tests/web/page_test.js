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
async function settled(page) {
  await page.waitForFunction(() => document.body.dataset.ready === 'true', {timeout: 60000});
  await page.evaluate(() => window.stormlace.busy);
}
function native(args) {
  const out = path.join(work, 'native.svg');
  execFileSync(nativeTool, ['generate', ...args, '-o', out], {stdio: 'ignore'});
  return fs.readFileSync(out, 'utf8');
}
async function typeInto(page, field, value) {
  const box = await page.$(`[data-field="${field}"]`);
  await box.click({clickCount: 3});
  await box.type(String(value));
  await page.keyboard.press('Tab');  // the change event
  await page.evaluate(() => window.stormlace.busy);
}
async function showPageOf(page, field) {
  const pageNumber = await page.$eval(`[data-field="${field}"]`, (c) => c.closest('.item').dataset.page);
  if (pageNumber !== '0') await page.click(`#pages button:nth-child(${pageNumber})`);
}

const scenarios = {
  async 'the default art is the tool\'s bytes'(page) {
    assert.strictEqual(await art(page), native(['--seed', '1']));
  },
  async 'a typed value changes the preview and OK gives the tool\'s bytes'(page) {
    const before = await art(page);
    await showPageOf(page, 'lineSets');
    await typeInto(page, 'lineSets', 12);
    const after = await art(page);
    assert.notStrictEqual(after, before);
    assert.match(await page.$eval('#summary', (s) => s.textContent), /12 line sets/);
    await page.click('#ok');
    fs.writeFileSync(path.join(work, 'ok.svg'), after);
    assert.strictEqual(after, native(['--from', path.join(work, 'ok.svg')]));
  },
  async 'a value outside the range is refused in one line and nothing is lost'(page) {
    await showPageOf(page, 'lineSets');
    const before = await art(page);
    const shown = await page.$eval('[data-field="lineSets"]', (c) => c.value);
    await typeInto(page, 'lineSets', 5000);
    assert.strictEqual(await page.$eval('#message', (m) => m.textContent),
                       "stormlace: --set lineSets=5000 is outside the field's range 1 .. 700");
    assert.strictEqual(await art(page), before);
    assert.strictEqual(await page.$eval('[data-field="lineSets"]', (c) => c.value), shown);
  },
  async 'Tumble and a preset change the fields'(page) {
    const fields = () => page.evaluate(() => JSON.stringify(
      [...document.querySelectorAll('[data-field]')].map((c) => c.type === 'checkbox' ? c.checked : c.value)));
    const before = await fields();
    await page.click('#tumble');
    await page.evaluate(() => window.stormlace.busy);
    const tumbled = await fields();
    assert.notStrictEqual(tumbled, before);
    await page.select('#presets', '2');
    await page.evaluate(() => window.stormlace.busy);
    assert.notStrictEqual(await fields(), tumbled);
  },
  async 'Cancel leaves the previous art'(page) {
    await page.click('#ok');
    const committed = await art(page);
    await page.click('#tumble');
    await page.evaluate(() => window.stormlace.busy);
    assert.notStrictEqual(await art(page), committed);
    await page.click('#cancel');
    await page.evaluate(() => window.stormlace.busy);
    assert.strictEqual(await art(page), committed);
  },
  async 'the URL fragment reopens the same state and bytes'(page, browser, url) {
    const shown = await art(page);
    const link = page.url();
    assert.match(link, /#run=/);
    const other = await browser.newPage();
    await other.goto(link);
    await settled(other);
    assert.strictEqual(await art(other), shown);
    assert.strictEqual(await other.$eval('[data-field="lineSets"]', (c) => c.value),
                       await page.$eval('[data-field="lineSets"]', (c) => c.value));
    await other.close();
  },
  async 'a bad fragment gives one clear message and the default art'(page, browser, url) {
    const other = await browser.newPage();
    await other.goto(url + '#run=this-is-not-a-picture');
    await settled(other);
    const message = await other.$eval('#message', (m) => m.textContent);
    assert.match(message, /^The link holds no Stormlace picture/);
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
        await scenario(page, browser, url);
        console.log('ok    ' + name);
      } catch (e) {
        failed++;
        console.log('FAIL  ' + name + ': ' + e.message.split('\n')[0]);
      }
    }
    if (screenshot) {
      await page.evaluate(() => window.stormlace.busy);
      await page.click('#pages button:nth-child(1)');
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
