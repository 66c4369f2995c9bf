// Figures of the browser build, in headless Chromium (WebGL 2 on SwiftShader, the CPU):
// frames per second of "MainScene" at a CSS size and device pixel ratio (the browser's animation
// frames the game got, counted over some seconds after its first frame), and the time from the
// navigation to the game scene's first frame (median of the loads). tests/web/figures.sh runs it
// beside the native build's benchmark.
//   node tests/web/measure.mjs --page DIR [--size 390x844] [--dpr 1] [--seconds 5] [--loads 3]
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
};
const pageDir = path.resolve(option('--page', 'build-web/page'));
const [width, height] = option('--size', '390x844').split('x').map(Number);
const dpr = Number(option('--dpr', '1'));
const seconds = Number(option('--seconds', '5'));
const loads = Number(option('--loads', '3'));
const sleep = ms => new Promise(r => setTimeout(r, ms));
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream'};
const server = http.createServer((req, res) => {
  const file = path.join(pageDir, req.url === '/' ? 'index.html' : path.normalize(new URL(req.url, 'http://x').pathname));
  if (!file.startsWith(pageDir) || !fs.existsSync(file)) return res.writeHead(404).end();
  res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
  fs.createReadStream(file).pipe(res);
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const firstFrames = [];
let fps = 0;
for (let i = 0; i < loads; i++) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'snackora-measure-'));
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                                          userDataDir: profile, args});
  const page = await browser.newPage();
  await page.setViewport({width, height, deviceScaleFactor: dpr, isMobile: true, hasTouch: true});
  let first = null;
  page.on('console', m => {
    const x = /Web: first frame of MainScene, (\d+) ms/.exec(m.text());
    if (x) first = Number(x[1]);
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  for (let t = 0; t < 600 && first === null; t++) await sleep(100);
  if (first !== null) firstFrames.push(first);
  if (i === 0) {
    await sleep(2000);
    fps = await page.evaluate(s => new Promise(resolve => {
      let frames = 0;
      const start = performance.now();
      const tick = () => {
        frames++;
        if (performance.now() - start < s * 1000) requestAnimationFrame(tick);
        else resolve(frames / ((performance.now() - start) / 1000));
      };
      requestAnimationFrame(tick);
    }), seconds);
  }
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
server.close();
firstFrames.sort((a, b) => a - b);
const median = firstFrames.length ? firstFrames[Math.floor(firstFrames.length / 2)] : NaN;
console.log(`browser: ${width}x${height} css at dpr ${dpr} (${Math.round(width * dpr)}x${Math.round(height * dpr)} pixels): ` +
            `${fps.toFixed(1)} fps; navigation to the first game frame ${median} ms (median of ${firstFrames.join(', ')})`);
