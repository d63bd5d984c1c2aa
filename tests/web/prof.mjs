import puppeteer from 'puppeteer-core';
import { spawn } from 'node:child_process';
const server = spawn('python3', ['/work/wt/web/tools/web/serve.py', '--dir', '/work/wt/web/build/site', '--port', '8767']);
await new Promise(r => setTimeout(r, 500));
const args = ['--no-sandbox', ...(process.env.A || '').split(' ').filter(Boolean)];
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
const page = await browser.newPage();
page.on('pageerror', e => console.log('pageerror:', e.message));
await page.emulate({ viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true }, userAgent: 'x' });
await page.goto('http://127.0.0.1:8767/?autoplay', { waitUntil: 'load' });
await page.waitForFunction(() => Podium.stats.startedAt > 0);
await new Promise(r => setTimeout(r, 500));
const tapN = async (n) => { const w = (await page.evaluate(() => Podium.widgets())).find(w => w.name === n && w.hits); await page.touchscreen.tap(w.css.x + w.css.w/2, w.css.y + w.css.h/2); await new Promise(r => setTimeout(r, 400)); };
await tapN('MenuPlayButton'); await tapN('MelodyEntry 2'); await tapN('Piano'); await tapN('PlayButton');
await new Promise(r => setTimeout(r, 8000));
console.log(await page.evaluate(async () => {
  const t = {}; const names = ['sprite','text','rect','blur','begin','end'];
  for (const n of names) { const f = Podium[n]; t[n] = {ms:0, n:0}; Podium[n] = (...a) => { const s = performance.now(); f(...a); t[n].ms += performance.now() - s; t[n].n++; }; }
  const f0 = Podium.stats.frameMs.length;
  await new Promise(r => setTimeout(r, 5000));
  const frames = Podium.stats.frameMs.length - f0;
  const out = {frames};
  for (const n of names) out[n] = [(t[n].ms / frames).toFixed(3), (t[n].n / frames).toFixed(1)];
  out.draw = (Podium.stats.drawMs.slice(f0).reduce((a,b)=>a+b,0)/frames).toFixed(3);
  out.frame = (Podium.stats.frameMs.slice(f0).reduce((a,b)=>a+b,0)/frames).toFixed(3);
  return JSON.stringify(out);
}));
await page.screenshot({ path: '/tmp/prof.png' });
await browser.close(); server.kill();
