// The browser test of the web build: Debian's Chromium, headless, with WebGL 2 on SwiftShader
// (the CPU), driven by puppeteer-core, in a phone's shape (390x844 CSS pixels, touch, device
// pixel ratio 3). It plays the page as a player would and checks, in order:
//   the game scene's first frame (read from the console), sound running after the first touch,
//   touches opening the upgrade window and buying the plants, the purchase kept in IndexedDB
//   and found again after a reload, a two-finger pinch zooming in and out (the camera's line),
//   a hidden page running the pause path and its save reaching IndexedDB, the canvas following
//   a turn to landscape, a second tab refused (it starts no game), the away pop-up after the
//   saved clock is moved three hours back, and the message of a browser without WebGL 2.
//
//   node tests/web/browser_test.mjs [--page DIR] [--url URL] [--shots DIR]
//     --page DIR   the page folder to serve (default build-web/page); the test serves it itself
//     --url URL    use a page already served there instead (scripts/web --serve)
//     --shots DIR  also write the README's pictures there (web-390x844.png, web-844x390.png)
// Ends with "N passed, N failed"; exit status 0 only when every check passed.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
};
const pageDir = path.resolve(option('--page', path.join(here, '..', '..', 'build-web', 'page')));
const shotsDir = option('--shots', '');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const sleep = ms => new Promise(r => setTimeout(r, ms));

// ---- a static server for the page folder (the MIME types scripts/web --serve gives) ---------
const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png'};
function serve(dir) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    if (url.pathname === '/blank') {  // a page of the same origin that runs no game
      res.writeHead(200, {'Content-Type': 'text/html'});
      res.end('<!doctype html><title>blank</title>');
      return;
    }
    const file = path.join(dir, url.pathname === '/' ? 'index.html' : path.normalize(url.pathname));
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- checks ----------------------------------------------------------------------------------
let passed = 0, failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok' : 'not ok'} - ${name}${detail ? ` (${detail})` : ''}`);
  return ok;
}

/// The console of one page, with waits for a line.
class Console {
  constructor(page) {
    this.lines = [];
    page.on('console', m => this.lines.push(m.text()));
    page.on('pageerror', e => this.lines.push(`page error: ${e.message}`));
  }
  mark() { return this.lines.length; }
  find(re, from = 0) { return this.lines.slice(from).find(l => re.test(l)); }
  async wait(re, from = 0, ms = 30000) {
    const until = Date.now() + ms;
    for (;;) {
      const line = this.find(re, from);
      if (line || Date.now() > until) return line;
      await sleep(100);
    }
  }
}

async function openGame(browser, base, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const log = new Console(page);
  await page.goto(base);
  return {page, log};
}

// Touches in CSS pixels from the top left, through the DevTools protocol (several fingers at once).
const sessions = new WeakMap();
async function touch(page, type, points) {
  if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());  // one per page: it keeps the fingers
  await sessions.get(page).send('Input.dispatchTouchEvent', {type, touchPoints: points.map(([x, y], i) => ({x, y, id: i + 1}))});
}
async function tap(page, x, y) {
  await touch(page, 'touchStart', [[x, y]]);
  await sleep(60);
  await touch(page, 'touchEnd', []);
}
/// Taps the first of `points` after which the console shows `re` (layouts move a little).
async function tapUntil(page, log, points, re, ms = 4000) {
  for (const [x, y] of points) {
    const from = log.mark();
    await tap(page, x, y);
    const line = await log.wait(re, from, ms);
    if (line) return line;
  }
  return undefined;
}
async function pinch(page, cx, cy, from, to, steps = 12) {
  const at = d => [[cx - d / 2, cy], [cx + d / 2, cy]];
  await touch(page, 'touchStart', at(from));
  for (let i = 1; i <= steps; i++) {
    await sleep(80);
    await touch(page, 'touchMove', at(from + ((to - from) * i) / steps));
  }
  await sleep(80);
  await touch(page, 'touchEnd', []);
}

// A file of the game's data folder, as the running game sees it, and as IndexedDB holds it.
const readGameFile = (page, file) =>
  page.evaluate(f => { try { return new TextDecoder().decode(FS.readFile(f)); } catch (e) { return null; } }, file);
const readStoredFile = (page, file) => page.evaluate(f => new Promise(resolve => {
  const open = indexedDB.open('/snackora');
  open.onerror = () => resolve(null);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(f);
    get.onsuccess = () => { db.close(); resolve(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null); };
    get.onerror = () => { db.close(); resolve(null); };
  };
}), file);
async function waitFor(fn, ms = 10000) {
  const until = Date.now() + ms;
  for (;;) {
    const v = await fn();
    if (v || Date.now() > until) return v;
    await sleep(200);
  }
}
const softAmount = async page => {
  const text = await readGameFile(page, '/snackora/balance/currency/soft.data');
  const m = text && /"(?:Amount|amount|_amount)"\s*:\s*([0-9.eE+-]+)/.exec(text);
  return m ? Number(m[1]) : 0;
};

/// On a failed check: a picture of the page to look at (its path in the output); false.
let shots = 0;
async function failureShot(page, what) {
  const file = path.join(os.tmpdir(), `snackora-browser-${what}-${process.pid}-${shots++}.png`);
  try {
    await page.screenshot({path: file});
    console.log(`  (the page at that moment: ${file})`);
  } catch (e) {}
  return false;
}

// ---- the run ---------------------------------------------------------------------------------
const external = option('--url', '');
let server = null;
if (!external && !fs.existsSync(path.join(pageDir, 'snackora.wasm'))) {
  console.error(`browser_test: no page in ${pageDir} (build it with scripts/web)`);
  process.exit(2);
}
if (!external) server = await serve(pageDir);
const base = external || `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'snackora-browser-'));
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
const browser = await puppeteer.launch({executablePath: chromium, headless: true, userDataDir: profile, args});
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const figures = {};

try {
  // 1. the game scene
  let {page, log} = await openGame(browser, base, phone);
  const first = await log.wait(/Web: first frame of MainScene, (\d+) ms/, 0, 60000);
  check('the page reaches the game scene', !!first, first || log.lines.slice(-5).join(' | '));
  if (first) figures.firstFrameMs = Number(/(\d+) ms/.exec(first)[1]);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check('the canvas has the device pixels of the phone (1170x2532)', canvas[0] === 1170 && canvas[1] === 2532, canvas.join('x'));

  // 2. touches: the dining room's window, the plants, the purchase
  const ticketOf = line => (line ? Number(/ at (\d+) each/.exec(line)[1]) : 0);
  const incomeFirst = log.find(/RestaurantIncome\.Apply: .* at (\d+) each/);
  const rich = await waitFor(async () => (await softAmount(page)) >= 500, 45000);
  check('the restaurant earns the plants\' price (500)', rich, `soft ${await softAmount(page)}`);
  // Dining tables and floor (a customer walking by can take a tap: the next point is tried).
  const dining = [[60, 455], [330, 455], [200, 440], [100, 445], [120, 420], [280, 400]];
  const opened = await tapUntil(page, log, [...dining, ...dining], /OpenUpgradeWindow: Dining room/);
  check('a tap on a dining table opens its upgrade window', !!opened || await failureShot(page, 'dining'));
  const sound = await page.evaluate(() => Module.snackoraAudio && Module.snackoraAudio.state);
  check('sound runs after the first touch', sound === 'running', sound);
  const plants = await tapUntil(page, log, [[207, 665], [222, 680], [190, 660], [225, 670], [207, 640]], /SetPanel: Plants shows level 0/);
  check('a tap on the plants shows their panel', !!plants || await failureShot(page, 'plants'));
  const bought = await tapUntil(page, log, [[303, 795], [310, 800], [300, 780], [320, 805]], /decoration_plants \(Plants\) is at level 1/);
  check('a tap on the purchase button buys the plants', !!bought || await failureShot(page, 'purchase'));
  const stored = await waitFor(() => readStoredFile(page, '/snackora/balance/upgrades/unit_model_decoration_plants.data'));
  check('the purchase is written to IndexedDB', !!stored,
        stored || `nothing stored; saves ${JSON.stringify(await page.evaluate(() => Module.snackoraSaves))}`);
  if (shotsDir) await page.screenshot({path: path.join(shotsDir, 'web-390x844.png')});

  // 3. a reload keeps it
  let from = log.mark();
  await page.reload();
  const again = await log.wait(/Web: first frame of MainScene/, from, 60000);
  // The reloaded game reads the plants' level from IndexedDB, and its income counts them.
  const incomeAgain = await log.wait(/RestaurantIncome\.Apply: .* at (\d+) each/, from, 15000);
  const plantsAgain = await readGameFile(page, '/snackora/balance/upgrades/unit_model_decoration_plants.data');
  check('after a reload the plants are still bought', !!again && /"_level":1\b/.test(plantsAgain || '') &&
        !log.find(/doesn't exist.*decoration_plants/, from) && ticketOf(incomeAgain) > ticketOf(incomeFirst),
        `${plantsAgain}; ${incomeAgain}`);

  // 4. pinch: fingers apart zoom in, together zoom out
  await sleep(1500);
  const zoomOf = line => Number(/zoom [0-9.]+ \(target ([0-9.]+)\)/.exec(line)[1]);
  from = log.mark();
  await pinch(page, 195, 420, 80, 300);
  const pinchIn = await log.wait(/IdleCameraController: pinch ended: .*zoom/, from, 10000);
  from = log.mark();
  await pinch(page, 195, 420, 300, 60);
  const pinchOut = await log.wait(/IdleCameraController: pinch ended: .*zoom/, from, 10000);
  check('two fingers moving apart, then together, zoom in and out', !!pinchIn && !!pinchOut && zoomOf(pinchOut) > zoomOf(pinchIn),
        `${pinchIn ? zoomOf(pinchIn) : '-'} then ${pinchOut ? zoomOf(pinchOut) : '-'}`);

  // 5. a hidden page pauses and saves
  const clockFile = '/snackora/General/session_clock.data';
  const before = await readStoredFile(page, clockFile);
  await sleep(1100);  // the saved clock has whole milliseconds at least
  from = log.mark();
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const paused = await log.wait(/Web: the page is hidden: pausing/, from, 5000);
  const saved = await waitFor(async () => { const now = await readStoredFile(page, clockFile); return now && now !== before ? now : null; });
  check('hiding the page runs the pause path and its save reaches IndexedDB', !!paused && !!saved, saved || 'clock not saved');
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'visible'});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  check('showing it again resumes', !!(await log.wait(/Web: the page is shown again: resuming/, from, 5000)));

  // 6. landscape: the canvas follows
  await page.setViewport({...phone, width: 844, height: 390});
  const turned = await waitFor(() => page.evaluate(() => Module.canvas.width === 2532 && Module.canvas.height === 1170), 10000);
  check('turned to landscape, the canvas follows (2532x1170)', turned);
  if (shotsDir) {
    await sleep(2500);
    await page.screenshot({path: path.join(shotsDir, 'web-844x390.png')});
  }

  // 7. a second tab says the game is open elsewhere and starts nothing
  const second = await openGame(browser, base, phone);
  const refused = await second.log.wait(/Web: the game is open elsewhere/, 0, 15000);
  await sleep(1500);
  const message = await second.page.evaluate(() => document.querySelector('#message').style.display === 'flex' &&
                                                   document.querySelector('#message h1').textContent);
  check('a second tab says the game is open elsewhere and runs no game', !!refused && !second.log.find(/Initializing app/) &&
        message === 'Snackora is open elsewhere', message || 'no message');
  await second.page.close();

  // 8. three hours away: the saved clock moved back while no game runs, then the away pop-up
  await page.goto(`${base.replace(/\/$/, '')}/blank`);
  const moved = await page.evaluate(() => new Promise(resolve => {
    const open = indexedDB.open('/snackora');
    open.onsuccess = () => {
      const db = open.result, store = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const key = '/snackora/General/session_clock.data';
      const get = store.get(key);
      get.onsuccess = () => {
        const record = get.result, clock = JSON.parse(new TextDecoder().decode(record.contents));
        clock.LastSeen -= 3 * 3600;
        record.contents = new TextEncoder().encode(JSON.stringify(clock));
        record.timestamp = new Date();
        store.put(record, key).onsuccess = () => { db.close(); resolve(true); };
      };
    };
    open.onerror = () => resolve(false);
  }));
  from = log.mark();
  await page.goto(base);
  const away = await log.wait(/AwayEarnings\.ExtendedStart: away \d+ s/, from, 60000);
  check('three hours later the away earnings are offered', moved && !!away && /earned|cap/.test(log.lines.slice(from).join('\n')),
        away || 'no away line');
  await page.close();

  // 9. a browser without WebGL 2 gets a readable message
  const plain = await browser.newPage();
  await plain.setViewport(phone);
  await plain.evaluateOnNewDocument(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function(kind, ...rest) { return kind === 'webgl2' ? null : original.call(this, kind, ...rest); };
  });
  await plain.goto(`${base.replace(/\/$/, '')}/?nowebgl2`);
  await sleep(1000);
  const noGl = await plain.evaluate(() => document.querySelector('#message h1').textContent);
  check('without WebGL 2 the page says so', noGl === 'Snackora needs WebGL 2', noGl);
} catch (err) {
  check('the run ends without an exception', false, String(err && err.stack || err));
} finally {
  await browser.close();
  if (server) server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
if (figures.firstFrameMs !== undefined) console.log(`figure: navigation to the game scene's first frame ${figures.firstFrameMs} ms`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
