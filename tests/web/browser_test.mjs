// Plays the browser build in Debian's Chromium, emulating a phone held sideways (touch,
// pixel ratio 3), against the built site served on 127.0.0.1:
//  1. first visit: Play, a melody, an instrument; the tutorial's hand points at the lit key; a
//     tap on the lit key starts a voice with that key's sample; the page in the background is
//     paused and silent; after a reload "tutor" is stored;
//  2. a phone held upright is asked to be turned, and turning it while playing pauses;
//  3. no WebAssembly, or a download that fails: the page says the game cannot start;
//  4. a melody file of the player's own opened from the phone is kept and played; a bad one is
//     refused with a short line; an instrument whose download failed once still sounds;
//  5. `?autoplay`: the bot plays a melody to "Win!"; after a reload its completion mark is stored
//     and shown on the melody list;
//  6. broken stored preferences: the page says so, keeps the old text under another key, and
//     plays and saves on;
//  7. storage that will not take a save (full): the page says progress cannot be saved, and
//     the save goes in once storage takes it again.
// It prints the budget figures and saves a screenshot of a performance.
//
// Usage: node browser_test.mjs SITE_DIR OUT_DIR [SCENARIO...]   (run by tools/web_test.sh)
import { spawn } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [siteDir, outDir, ...only] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error('usage: node browser_test.mjs SITE_DIR OUT_DIR [SCENARIO...]');
  process.exit(2);
}
// Scenarios named on the command line run alone (firstVisit, uprightPhone, cannotStart,
// ownMelody, flakyNetwork, autoplay, brokenStore, refusingStore); the budget figures need them
// all.
const runs = (name) => !only.length || only.includes(name);
const here = path.dirname(fileURLToPath(import.meta.url));
// Port 0 (the default) lets the system choose a free port, so runs side by side never meet.
const port = Number(process.env.PODIUM_WEB_TEST_PORT || 0);
// The site's address, once the server has said which port it listens on.
let base = '';
// The shortest melody of the list ("Spring"), so the autoplay run stays about a minute.
const kAutoplaySlot = 2;
// The same phone held upright.
const kUpright = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                   isLandscape: false };
const kPhone = {
  viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
              isLandscape: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/126.0 Mobile Safari/537.36',
};

const failures = [];
function check(condition, what) {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
  if (!condition) failures.push(what);
  return condition;
}

// Bytes the server has sent, all requests of every page and worker together.
let bytesSent = 0;

function startServer() {
  const server = spawn('python3', [path.join(here, '../../tools/web/serve.py'), '--dir', siteDir,
                                   '--host', '127.0.0.1', '--port', String(port),
                                   '--report-bytes'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  let pending = '';
  server.stdout.on('data', (chunk) => {
    pending += chunk;
    const lines = pending.split('\n');
    pending = lines.pop();
    for (const line of lines) {
      const m = /^sent (\d+) /.exec(line);
      if (m) bytesSent += Number(m[1]);
    }
  });
  return new Promise((resolve, reject) => {
    // The server's first line: "Podium in a browser: http://HOST:PORT/".
    server.stdout.once('data', (chunk) => {
      const m = /(http:\/\/\S+\/)/.exec(String(chunk));
      if (!m) {
        reject(new Error(`the server did not say where it listens: ${chunk}`));
        return;
      }
      base = m[1];
      resolve(server);
    });
    server.once('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

const widgets = (page) => page.evaluate(() => Podium.widgets());

async function find(page, test, what, timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    const found = (await widgets(page)).filter(test);
    if (found.length) return found;
    if (Date.now() > end) throw new Error(`not seen within ${timeout} ms: ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

const named = (name) => (w) => w.name === name && w.alpha > 0.5;

async function tap(page, widget, lower = 0.5) {
  const x = widget.css.x + widget.css.w / 2;
  const y = widget.css.y + widget.css.h * lower;
  await page.touchscreen.tap(x, y);
  await new Promise((r) => setTimeout(r, 250));
}

async function tapNamed(page, name) {
  const [w] = await find(page, (w) => named(name)(w) && w.hits, name);
  await tap(page, w);
}

async function waitStarted(page) {
  await page.waitForFunction(() => typeof Podium !== 'undefined' && Podium.stats.startedAt > 0,
                             { timeout: 20000 });
  await find(page, named('MenuPlayButton'), 'the main menu');
}

async function choose(page, slot, instrument) {
  await tapNamed(page, 'MenuPlayButton');
  await tapNamed(page, `MelodyEntry ${slot}`);
  await tapNamed(page, instrument);
  await tapNamed(page, 'PlayButton');
  await page.waitForFunction(
    (pack) => Podium.stats.packsFetched.includes(pack), { timeout: 10000 },
    instrument.toLowerCase());
}

function percentile(values, p) {
  if (!values.length) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

function codeSize() {
  let gzip = 0;
  let brotli = 0;
  for (const name of ['podium.js', 'podium.wasm']) {
    const bytes = readFileSync(path.join(siteDir, name));
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
    brotli += zlib.brotliCompressSync(bytes).length;
  }
  return { gzip, brotli };
}

// A MIDI keyboard the page finds through Web MIDI, whose notes the test plays.
function fakeMidiKeyboard() {
  const input = { id: 'test-keys', type: 'input', state: 'connected', onmidimessage: null };
  window.testMidiKeyboard = (...bytes) => input.onmidimessage({ data: new Uint8Array(bytes) });
  navigator.requestMIDIAccess = () =>
    Promise.resolve({ inputs: new Map([[input.id, input]]), onstatechange: null });
  const query = navigator.permissions.query.bind(navigator.permissions);
  navigator.permissions.query = (what) =>
    (what && what.name === 'midi' ? Promise.resolve({ state: 'granted' }) : query(what));
}

// The screen's wake lock, as a phone's browser gives it: let go whenever the page is hidden.
function fakeWakeLock() {
  window.wakeLocks = { asked: 0, held: null };
  const wakeLock = {
    request: () => {
      ++wakeLocks.asked;
      const lock = new EventTarget();
      lock.released = false;
      lock.release = () => {
        if (!lock.released) {
          lock.released = true;
          lock.dispatchEvent(new Event('release'));
        }
        return Promise.resolve();
      };
      wakeLocks.held = lock;
      return Promise.resolve(lock);
    },
  };
  Object.defineProperty(navigator, 'wakeLock', { configurable: true, get: () => wakeLock });
  document.addEventListener('visibilitychange', () => {
    if (document.hidden && wakeLocks.held) wakeLocks.held.release();
  }, true);
}

async function firstVisit(browser) {
  const page = await browser.newPage();
  await page.emulate(kPhone);
  await page.evaluateOnNewDocument(fakeMidiKeyboard);
  await page.evaluateOnNewDocument(fakeWakeLock);
  const bytesBefore = bytesSent;
  const navigation = Date.now();
  await page.goto(base, { waitUntil: 'load' });
  await waitStarted(page);
  const interactiveMs = await page.evaluate(() => Podium.stats.startedAt);
  const menuMs = Date.now() - navigation;

  await choose(page, 0, 'Piano');
  // The instrument has arrived, and the service worker has cached the game.
  await page.waitForFunction(() =>
                             navigator.serviceWorker.controller !== null, { timeout: 15000 });
  await new Promise((r) => setTimeout(r, 1000));
  const firstVisitBytes = bytesSent - bytesBefore;
  const packs = await page.evaluate(() => Podium.stats.packsFetched);
  check(packs.includes('piano') && !packs.includes('organ') && !packs.includes('harpsichord'),
        `only the chosen instrument was downloaded (${packs})`);
  check(packs.includes('ui') && packs.includes('MaestroSounds'),
        'the interface sounds and the conductor\'s voices were downloaded at the start');
  const taps = await page.evaluate(() => Podium.stats.voices.filter((v) => v.clip === 'ui/tap'));
  check(taps.length > 0, 'a button press sounds the tap');

  // The tutorial opens over the first lit key.
  const [hand] = await find(page, named('Hand'), 'the tutorial hand', 30000);
  const lit = (await widgets(page)).filter((w) => w.sprite.endsWith('_lit'));
  check(lit.length === 1, `one key is lit under the tutorial (${lit.map((w) => w.name)})`);
  const key = lit[0];
  const handX = hand.css.x + hand.css.w / 2;
  check(key && handX >= key.css.x && handX <= key.css.x + key.css.w,
        `the tutorial's hand is over the lit key ${key && key.name}`);

  await page.screenshot({ path: path.join(outDir, 'tutorial.png') });
  const before = await page.evaluate(() => Podium.stats.voices.length);
  await tap(page, key, 0.85);
  const voices = await page.evaluate((n) => Podium.stats.voices.slice(n), before);
  const letter = key.name.replace('Key ', '').toLowerCase();
  const pressed = voices.filter((v) => v.clip.startsWith('piano/') &&
                                       v.clip.slice(6).replace(/\d+$/, '') === letter);
  check(pressed.length > 0,
        `the press started a voice with the key's sample (${voices.map((v) => v.clip)})`);
  check(pressed.length > 0 && pressed[0].audio === 'running', 'the audio output was running');
  await new Promise((r) => setTimeout(r, 300));
  const audible = await page.evaluate(() => Podium.stats.audibleBlocks);
  check(audible > 0, `the audio graph rendered sound (${audible} blocks)`);
  const latency = await page.evaluate(() => Podium.audioLatency());

  // The page in the background pauses the performance and stops the sound; back in front, the
  // sound plays again and the performance waits for the player.
  await setHidden(page, true);
  const hiddenPause = await find(page, named('ResumeButton'), 'the pause panel', 3000)
    .catch(() => []);
  const silent = await page.waitForFunction(() => !Podium.audioRunning(), { timeout: 3000 })
    .then(() => true, () => false);
  check(hiddenPause.length > 0 && silent,
        'the page in the background pauses the performance and stops the sound');
  await setHidden(page, false);
  const heard = await page.waitForFunction(() => Podium.audioRunning(), { timeout: 3000 })
    .then(() => true, () => false);
  check(heard, 'the sound comes back with the page');
  const awake = await page.waitForFunction(
    () => wakeLocks.asked >= 2 && wakeLocks.held && !wakeLocks.held.released, { timeout: 3000 })
    .then(() => true, () => false);
  check(awake, 'the screen is kept awake again once the page is back ' +
               `(${await page.evaluate(() => wakeLocks.asked)} requests)`);
  if (hiddenPause.length) await tap(page, hiddenPause[0]);
  await page.waitForFunction(() => !Podium.widgets().some((w) => w.name === 'ResumeButton' &&
                                                               w.alpha > 0.5),
                             { timeout: 3000 });

  // The page losing the focus is the game's focus loss: the performance pauses.
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  const paused = await find(page, named('ResumeButton'), 'the pause panel', 3000).catch(() => []);
  check(paused.length > 0, 'losing the focus pauses the performance');

  // Two fingers hold two keys at once: each finger is a pointer of its own.
  if (paused.length) await tap(page, paused[0]);
  await page.waitForFunction(() => !Podium.widgets().some((w) => w.name === 'ResumeButton' &&
                                                               w.alpha > 0.5),
                             { timeout: 3000 });
  const keys = (await widgets(page)).filter((w) => /^Key [CG]$/.test(w.name) && w.hits);
  const cdp = await page.createCDPSession();
  const points = keys.map((k, id) => ({ x: k.css.x + k.css.w / 2, y: k.css.y + k.css.h * 0.85, id }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
  await new Promise((r) => setTimeout(r, 150));
  const held = (await widgets(page)).filter((w) => /^Key [CG]$/.test(w.name) &&
                                                   w.sprite.endsWith('_pressed'));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  check(keys.length === 2 && held.length === 2,
        `two fingers hold two keys at once (${held.map((w) => w.name)})`);

  // A MIDI keyboard's notes of any octave press the keys of their pitch class.
  await page.evaluate(() => testMidiKeyboard(0x90, 48, 90, 0x90, 79, 90));
  await new Promise((r) => setTimeout(r, 150));
  const played = (await widgets(page)).filter((w) => /^Key [CG]$/.test(w.name) &&
                                                     w.sprite.endsWith('_pressed'));
  await page.evaluate(() => testMidiKeyboard(0x80, 48, 0, 0x80, 79, 0));
  check(played.length === 2, `MIDI notes C3 and G5 hold the keys C and G (${played.map((w) => w.name)})`);

  // The computer's keys: Escape pauses.
  await page.keyboard.press('Escape');
  const escaped = await find(page, named('ResumeButton'), 'the pause panel', 3000).catch(() => []);
  check(escaped.length > 0, 'Escape pauses the performance');

  await page.reload({ waitUntil: 'load' });
  await waitStarted(page);
  const tutor = await page.evaluate(() => Podium.storedInt('tutor'));
  const stored = await page.evaluate(() => localStorage.getItem('podium/preferences') || '');
  check(tutor === 1 && stored.includes('\ttutor\t1'), '"tutor" is stored after a reload');
  await page.keyboard.press('Enter');
  const list = await find(page, named('MelodyEntry 0'), 'the melody list', 3000).catch(() => []);
  check(list.length > 0, 'Enter presses the menu\'s Play button');

  // The service worker keeps the game: it starts again with the network gone.
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  await waitStarted(page);
  check(true, 'the game starts again offline');
  await page.setOfflineMode(false);
  await page.close();
  return { interactiveMs, menuMs, firstVisitBytes, latency };
}

// The page as the system's tab switcher leaves it: hidden, or shown again.
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                         get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The page's own note (loading, or why the game cannot run), when it shows.
const pageNote = (page) => page.evaluate(() => {
  const note = document.getElementById('note');
  return getComputedStyle(note).display === 'none' ? '' : note.textContent;
});

// A phone held upright: a note asks to turn it, over the game; turned while playing, the
// performance pauses; held sideways again, the note goes.
async function uprightPhone(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ ...kPhone, viewport: kUpright });
  // A player past the tutorial, whose performances pause when the game is out of sight.
  await page.evaluateOnNewDocument(() => localStorage.setItem('podium/preferences',
    'podium-preferences 1\ni\ttutor\t1\nend\n'));
  await page.goto(base, { waitUntil: 'load' });
  await waitStarted(page);
  const turnNote = () => page.evaluate(() => {
    const note = document.getElementById('turn');
    return !!note && getComputedStyle(note).display !== 'none' && note.textContent;
  });
  const asked = await turnNote();
  check(/sideways/.test(asked || ''), `a phone held upright is asked to be turned (${asked})`);
  await page.setViewport(kPhone.viewport);
  await new Promise((r) => setTimeout(r, 300));
  check(!(await turnNote()), 'held sideways, the game shows');
  await choose(page, 0, 'Piano');
  await new Promise((r) => setTimeout(r, 500));
  await page.setViewport(kUpright);
  const paused = await find(page, named('ResumeButton'), 'the pause panel', 3000).catch(() => []);
  check(paused.length > 0 && !!(await turnNote()),
        'turned upright while playing, the performance pauses behind the note');
  await page.setViewport(kPhone.viewport);
  await new Promise((r) => setTimeout(r, 300));
  const waiting = await find(page, named('ResumeButton'), 'the pause panel', 1000).catch(() => []);
  check(!(await turnNote()) && waiting.length > 0,
        'turned back, the note goes and the pause panel waits');
  await context.close();
}

// A browser that cannot run the game, and a download that fails: the page says so instead of
// showing its loading note for ever.
async function cannotStart(browser) {
  const cases = [
    { what: 'without WebAssembly', setup: () => { delete window.WebAssembly; },
      says: /needs a browser that runs WebAssembly/ },
    { what: 'when the program does not arrive', refuse: 'podium.wasm', says: /could not start/ },
    { what: 'when the melodies do not arrive', refuse: 'podium.data', says: /could not start/ },
  ];
  for (const c of cases) {
    // A context of its own: no service worker of the earlier pages answers for the server.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate(kPhone);
    if (c.setup) await page.evaluateOnNewDocument(c.setup);
    if (c.refuse) {
      await page.setRequestInterception(true);
      page.on('request', (r) => (r.url().endsWith(c.refuse)
        ? r.respond({ status: 404, body: 'not here' }) : r.continue()));
    }
    await page.goto(base, { waitUntil: 'load' });
    const said = await page.waitForFunction((re) => {
      const note = document.getElementById('note');
      return getComputedStyle(note).display !== 'none' && new RegExp(re).test(note.textContent);
    }, { timeout: 10000 }, c.says.source).then(() => true, () => false);
    check(said, `${c.what}, the page says why the game cannot start (${await pageNote(page)})`);
    await context.close();
  }
}

// A phone's network that fails the instrument's download once: the download is tried again,
// and the keys sound once it arrives.
async function flakyNetwork(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate(kPhone);
  // The page's own requests only, not a service worker's.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  let refused = 0;
  page.on('request', (r) => {
    if (r.url().endsWith('sounds/piano.pack') && refused++ === 0)
      r.respond({ status: 503, body: 'busy' });
    else r.continue();
  });
  await page.goto(base, { waitUntil: 'load' });
  await waitStarted(page);
  await choose(page, 0, 'Piano');
  const key = (await find(page, (w) => w.name === 'Key C' && w.hits, 'the keys'))[0];
  let sounded = false;
  for (const end = Date.now() + 8000; !sounded && Date.now() < end;) {
    const before = await page.evaluate(() => Podium.stats.voices.length);
    await tap(page, key, 0.85);
    sounded = await page.evaluate((n) => Podium.stats.voices.slice(n)
      .some((v) => v.clip.startsWith('piano/')), before);
  }
  check(refused >= 2 && sounded,
        `a failed instrument download is tried again and its keys sound (${refused} requests)`);
  await context.close();
}

// A Standard MIDI File of one track: `count` notes rising from middle C, half a beat each.
function tinyMidi(count) {
  const events = [];
  for (let k = 0; k < count; ++k) {
    const note = 60 + (k % 8);
    events.push(0x00, 0x90, note, 80, 0x81, 0x70, 0x80, note, 0);  // on, 240 ticks later off
  }
  events.push(0x00, 0xff, 0x2f, 0x00);
  const length = [24, 16, 8, 0].map((s) => (events.length >> s) & 0xff);
  return Buffer.from([0x4d, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xe0,
                      0x4d, 0x54, 0x72, 0x6b, ...length, ...events]);
}

// A melody file of the player's own, opened from the phone: added and kept across a reload,
// and played; a file that is no melody, or is broken, is refused with a short line that says
// so.
async function ownMelody(browser) {
  const files = path.join(outDir, 'own');
  mkdirSync(files, { recursive: true });
  const good = path.join(files, 'Rising Tune.mid');
  writeFileSync(good, tinyMidi(32));
  const broken = path.join(files, 'Broken Tune.mid');
  writeFileSync(broken, 'this is no MIDI file\n');
  const picture = path.join(files, 'photo.jpg');
  writeFileSync(picture, Buffer.from([0xff, 0xd8, 0xff, 0xe0]));

  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate(kPhone);
  const openPage = async () => {
    await waitStarted(page);
    await tapNamed(page, 'MenuPlayButton');
    await tapNamed(page, 'PlayerMelodiesButton');
  };
  const where = async () => ((await widgets(page)).find((w) => w.name === 'Where') || {}).text;
  const titles = async () => (await widgets(page))
    .filter((w) => /^PlayerMelodyEntry /.test(w.parent) && w.name === 'Title' && w.alpha > 0.5)
    .map((w) => w.text.trim());
  const open = async (file) => {
    const before = await where();
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 5000 }),
                                         tapNamed(page, 'PlayerMelodyOpenButton')]);
    await chooser.accept([file]);
    await page.waitForFunction((b) => {
      const w = Podium.widgets().find((x) => x.name === 'Where');
      return w && w.text !== b;
    }, { timeout: 5000 }, before).catch(() => null);
    return where();
  };
  await page.goto(base, { waitUntil: 'load' });
  await openPage();
  const said = await open(good);
  check(/^Added "Rising Tune"/.test(said || '') &&
        (await titles()).includes('Rising Tune'),
        `a MIDI file opened from the phone is added to "Your melodies" (${said})`);
  await page.screenshot({ path: path.join(outDir, 'own-melody.png') });
  for (const [file, says] of [[broken, /^"Broken Tune\.mid" cannot be played: /],
                              [picture, /^"photo\.jpg" is not a melody/]]) {
    const line = await open(file);
    check(says.test(line || '') && line.length <= 120 &&
          (await titles()).length === 1,
          `a file that cannot be played is refused with a short line (${line})`);
  }

  // Storage that will not keep the melody: it plays for this visit, and the line says so.
  await page.evaluate(() => {
    const setItem = Storage.prototype.setItem;
    window.storageTakesText = () => { Storage.prototype.setItem = setItem; };
    Storage.prototype.setItem = function (key, value) {
      if (key.startsWith('podium/melodies/')) throw new DOMException('full', 'QuotaExceededError');
      return setItem.call(this, key, value);
    };
  });
  const unkept = await open(good);
  check(/^Added "Rising Tune 2".* for this visit only/.test(unkept || '') &&
        (await titles()).length === 2,
        `a melody the browser's storage will not keep is told so (${unkept})`);
  await page.evaluate(() => window.storageTakesText());

  await page.reload({ waitUntil: 'load' });
  await openPage();
  const kept = await titles();
  check(kept.length === 1 && kept[0] === 'Rising Tune', `the melody is kept across a reload (${kept})`);
  await tapNamed(page, 'PlayerMelodyEntry 0');
  await tapNamed(page, 'Piano');
  await tapNamed(page, 'PlayButton');
  const lit = await find(page, (w) => w.sprite.endsWith('_lit'), 'a lit key', 15000)
    .then(() => true, () => false);
  check(lit, 'the opened melody plays');
  await context.close();
}

async function autoplay(browser) {
  const page = await browser.newPage();
  await page.emulate(kPhone);
  await page.goto(base + '?autoplay', { waitUntil: 'load' });
  await waitStarted(page);
  const [entry] = await find(page, named(`MelodyEntry ${kAutoplaySlot}`), 'the melody list', 1)
    .catch(() => [null]);
  void entry;
  await tapNamed(page, 'MenuPlayButton');
  const [title] = await find(page, (w) => w.parent === `MelodyEntry ${kAutoplaySlot}` &&
                                          w.name === 'Title', 'the melody title');
  await tapNamed(page, `MelodyEntry ${kAutoplaySlot}`);
  await tapNamed(page, 'Piano');
  await tapNamed(page, 'PlayButton');
  const framesFrom = await page.evaluate(() => Podium.stats.frameMs.length);
  await new Promise((r) => setTimeout(r, 12000));
  mkdirSync(outDir, { recursive: true });
  await page.screenshot({ path: path.join(outDir, 'performance.png') });
  await find(page, (w) => w.text === 'Win!', '"Win!"', 150000);
  const frameMs = await page.evaluate((n) => Podium.stats.frameMs.slice(n), framesFrom);
  const drawMs = await page.evaluate((n) => Podium.stats.drawMs.slice(n), framesFrom);
  check(true, `"Win!" reached by the bot in ${title.text}`);

  await page.reload({ waitUntil: 'load' });
  await waitStarted(page);
  // The entry shows its number before the title the mark is stored under.
  const melody = title.text.replace(/^\d+\s+/, '');
  const mark = await page.evaluate((t) => Podium.storedInt(t), melody);
  check(mark === 1, `the completion mark of "${melody}" is stored`);
  await tapNamed(page, 'MenuPlayButton');
  const marks = await find(page, (w) => w.sprite === 'check_mark' && w.alpha > 0.5,
                           'a completion mark on the melody list').catch(() => []);
  const entries = await widgets(page);
  const entryRect = entries.find((w) => w.name === `MelodyEntry ${kAutoplaySlot}`);
  check(marks.some((m) => entryRect && m.css.y >= entryRect.css.y - 1 &&
                          m.css.y + m.css.h <= entryRect.css.y + entryRect.css.h + 1),
        'the completion mark is shown on the melody\'s entry');
  await page.close();
  return { frameMs, drawMs };
}

// The stored preferences found broken: a notice names the key the old text was kept under,
// the text is there, the game plays on and saves afresh, and the notice goes after a while.
async function brokenStore(browser) {
  const page = await browser.newPage();
  await page.emulate(kPhone);
  // The store is changed from another document of the site: a game running in the page
  // could save over the change before the reload.
  await page.goto(base + 'manifest.webmanifest', { waitUntil: 'load' });
  const broken = 'not preferences\n';
  await page.evaluate((text) => localStorage.setItem('podium/preferences', text), broken);
  await page.goto(base, { waitUntil: 'load' });
  await waitStarted(page);
  const [notice] = await find(page, (w) => /^Saved progress could not be read/.test(w.text || '') &&
                                           w.alpha > 0.5, 'the notice of the broken store')
    .catch(() => [null]);
  const kept = await page.evaluate(() => Object.keys(localStorage)
    .filter((k) => k.startsWith('podium/preferences.corrupt-')));
  check(kept.length === 1 && notice && notice.text.endsWith(kept[0].replace('podium/', '')),
        `the notice names the key the broken text was kept under (${notice && notice.text})`);
  const keptText = kept.length ? await page.evaluate((k) => localStorage.getItem(k), kept[0]) : '';
  check(keptText === broken, 'the broken text is kept as it was');
  await page.screenshot({ path: path.join(outDir, 'broken-preferences.png') });
  await tapNamed(page, 'MenuPlayButton');
  await find(page, named('MelodyEntry 0'), 'the melody list', 3000);
  const stored = await page.evaluate(() => localStorage.getItem('podium/preferences') || '');
  check(stored.startsWith('podium-preferences 1\n'), 'the game plays on and saves afresh');
  const gone = await page.waitForFunction(
    () => !Podium.widgets().some((w) => /^Saved progress/.test(w.text || '') && w.alpha > 0),
    { timeout: 15000 }).then(() => true, () => false);
  check(gone, 'the notice goes after a while');
  await page.close();
}

// Storage that refuses the game's text, as a full one does, from the first start on: the
// notice says progress cannot be saved; once storage takes text again the save goes in and
// the notice goes.
async function refusingStore(browser) {
  const page = await browser.newPage();
  await page.emulate(kPhone);
  await page.goto(base + 'manifest.webmanifest', { waitUntil: 'load' });
  await page.evaluate(() => localStorage.clear());
  await page.evaluateOnNewDocument(() => {
    const setItem = Storage.prototype.setItem;
    window.storageTakesText = () => { Storage.prototype.setItem = setItem; };
    Storage.prototype.setItem = function (key, value) {
      if (key === 'podium/preferences') throw new DOMException('full', 'QuotaExceededError');
      return setItem.call(this, key, value);
    };
  });
  await page.goto(base, { waitUntil: 'load' });
  await waitStarted(page);
  const saving = (w) => w.text === 'Progress cannot be saved right now' && w.alpha > 0.5;
  const [notice] = await find(page, saving, 'the notice of a save storage refused')
    .catch(() => [null]);
  check(notice, 'a save the browser\'s storage refuses is told, not taken for saved');
  check(await page.evaluate(() => localStorage.getItem('podium/preferences')) === null,
        'nothing was stored while storage refused');
  await page.evaluate(() => window.storageTakesText());
  const stored = await page.waitForFunction(
    () => (localStorage.getItem('podium/preferences') || '').startsWith('podium-preferences 1\n'),
    { timeout: 10000 }).then(() => true, () => false);
  check(stored, 'the save goes in once storage takes text again');
  const gone = await page.waitForFunction(
    () => !Podium.widgets().some((w) => /^Progress cannot be saved/.test(w.text || '') &&
                                        w.alpha > 0),
    { timeout: 10000 }).then(() => true, () => false);
  check(gone, 'the notice goes once the save is in');
  await page.close();
}

function siteBytes() {
  let total = 0;
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const p = path.join(dir, name);
      if (statSync(p).isDirectory()) walk(p);
      else total += statSync(p).size;
    }
  };
  walk(siteDir);
  return total;
}

async function main() {
  mkdirSync(outDir, { recursive: true });
  const server = await startServer();
  process.on('exit', () => server.kill());
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // PODIUM_CHROMIUM_ARGS adds flags (for instance the GPU path through SwiftShader:
    // --use-angle=swiftshader --enable-unsafe-swiftshader --ignore-gpu-blocklist).
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--mute-audio',
           ...(process.env.PODIUM_CHROMIUM_ARGS || '').split(' ').filter(Boolean)],
  });
  try {
    const first = runs('firstVisit') ? await firstVisit(browser) : null;
    if (runs('uprightPhone')) await uprightPhone(browser);
    if (runs('cannotStart')) await cannotStart(browser);
    if (runs('ownMelody')) await ownMelody(browser);
    if (runs('flakyNetwork')) await flakyNetwork(browser);
    const play = runs('autoplay') ? await autoplay(browser) : null;
    if (runs('brokenStore')) await brokenStore(browser);
    if (runs('refusingStore')) await refusingStore(browser);
    if (!first || !play) return;
    const code = codeSize();
    const mb = (n) => (n / 1e6).toFixed(2);
    console.log('budget figures:');
    console.log(`  code (podium.js + podium.wasm) compressed: ${mb(code.gzip)} MB gzip, ` +
                `${mb(code.brotli)} MB brotli (budget 1.5 MB)`);
    console.log(`  first visit to a playable menu with one instrument: ` +
                `${mb(first.firstVisitBytes)} MB transferred (budget 8 MB; whole site ` +
                `${mb(siteBytes())} MB)`);
    console.log(`  navigation to interactive menu: ${first.interactiveMs.toFixed(0)} ms ` +
                `(budget 1000 ms; menu found by the test after ${first.menuMs} ms)`);
    console.log(`  script time per frame over ${play.frameMs.length} frames of a performance: ` +
                `p50 ${percentile(play.frameMs, 50).toFixed(2)} ms, ` +
                `p99 ${percentile(play.frameMs, 99).toFixed(2)} ms (budget 4 ms); drawing alone ` +
                `p50 ${percentile(play.drawMs, 50).toFixed(2)} ms, ` +
                `p99 ${percentile(play.drawMs, 99).toFixed(2)} ms`);
    if (first.latency)
      console.log(`  audio: base latency ${(first.latency.base * 1000).toFixed(1)} ms, output ` +
                  `latency ${(first.latency.output * 1000).toFixed(1)} ms, plus a 256-frame block`);
  } catch (e) {
    failures.push(String(e && e.stack || e));
    console.error(e);
  } finally {
    await browser.close();
    server.kill();
  }
  if (failures.length) {
    console.error(`browser test: ${failures.length} failure(s)`);
    process.exit(1);
  }
  console.log('browser test: all passed');
}

main();
