// The page's side of the web backend, bundled in front of podium.js: the canvas drawing from
// the build-time atlases, text in the game's web fonts, the Web Audio output, the sound packs,
// localStorage, Web MIDI, and a few questions the page's tests ask (Podium.widgets()).
'use strict';

var Podium = (function () {
  const canvas = document.getElementById('canvas');
  const page = canvas.getContext('2d', { alpha: false });
  // Where the drawing calls paint: the page's canvas, or the cached bottom layer being made.
  let context = page;
  const kFont = '"Podium Sans", "DejaVu Sans", sans-serif';
  const kBackground = 'rgb(18, 20, 28)';
  // Above this many device pixels per canvas unit the 2x atlas is drawn.
  const kDoubleScale = 1.25;
  // Pictures of one frame of the blur layer: the frame so far, drawn this much smaller.
  const kBlurShrink = 8;
  // A frame's first calls that have repeated for a while, at least this many, are painted once
  // into a layer and copied from it while they stay the same (the backdrop and the staff).
  const kMinLayerCalls = 2;
  const kLayerAgeFrames = 30;

  const state = {
    atlas: null,
    sounds: null,
    sprites: [],          // id -> list of atlas frames
    spriteIds: new Map(), // atlas key -> id
    pages: new Map(),     // "group/scale/page" -> { image, ready }
    box: { x: 0, y: 0, w: 1280, h: 720, scale: 1 },
    scale: 1,
    ratio: 1,
    sizeKnown: false,
    audio: null,
    audioHeard: false,  // the output has run once: the player has allowed sound
    runtime: 0,
    wakeLock: null,   // the screen's wake lock, 'asking' while it is asked for
    wantAwake: false,
  };

  // What the page's tests and the console read.
  const stats = {
    navigationStart: 0,
    startedAt: 0,
    frameMs: [],
    drawMs: [],
    audioBlocks: 0,
    audibleBlocks: 0,
    voices: [],
    packsFetched: [],
  };

  function rgba(r, g, b, a) {
    const c = (v) => Math.round(Math.min(Math.max(v, 0), 1) * 255);
    return `rgba(${c(r)},${c(g)},${c(b)},${Math.min(Math.max(a, 0), 1)})`;
  }

  // ---- Start-up: the indexes, the main atlas and the fonts, before the program runs.

  function initialScale() {
    const dpr = window.devicePixelRatio || 1;
    const s = Math.min((window.innerWidth * dpr) / 1280, (window.innerHeight * dpr) / 720);
    return s > kDoubleScale ? 2 : 1;
  }

  function fetchJson(url) {
    return fetch(url).then((r) => {
      if (!r.ok) throw new Error(url + ': ' + r.status);
      return r.json();
    });
  }

  function load() {
    const fonts = document.fonts
      ? Promise.all([document.fonts.load(`20px ${kFont}`), document.fonts.load(`bold 20px ${kFont}`)])
          .catch(() => null)
      : Promise.resolve();
    return Promise.all([fetchJson('atlas.json'), fetchJson('sounds.json'), fonts]).then(
      ([atlas, sounds]) => {
        state.atlas = atlas;
        state.sounds = sounds;
        const scale = initialScale();
        const pages = (atlas.groups.main || {})[scale] || [];
        return Promise.all(pages.map((_, k) => pageImage('main', scale, k, true)));
      });
  }

  function pageImage(group, scale, page, wait) {
    const key = `${group}/${scale}/${page}`;
    let entry = state.pages.get(key);
    if (!entry) {
      const files = ((state.atlas.groups[group] || {})[scale]) || [];
      entry = { image: new Image(), ready: false, promise: null };
      entry.promise = new Promise((resolve) => {
        entry.image.onload = () => { entry.ready = true; layer.valid = false; resolve(); };
        entry.image.onerror = () => resolve();
      });
      entry.image.src = files[page];
      state.pages.set(key, entry);
    }
    return wait ? entry.promise : entry;
  }

  // ---- Drawing.

  function measure() {
    const dpr = window.devicePixelRatio || 1;
    if (!state.sizeKnown) {
      const box = canvas.getBoundingClientRect();
      const w = Math.max(1, Math.round(box.width * dpr));
      const h = Math.max(1, Math.round(box.height * dpr));
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
      state.ratio = box.width > 0 ? w / box.width : dpr;
      state.sizeKnown = true;
    }
    return { width: canvas.width, height: canvas.height, ratio: state.ratio };
  }
  window.addEventListener('resize', () => { state.sizeKnown = false; layer.valid = false; });
  window.addEventListener('orientationchange', () => {
    state.sizeKnown = false;
    layer.valid = false;
  });

  function spriteId(key) {
    if (state.spriteIds.has(key)) return state.spriteIds.get(key);
    const frames = state.atlas && state.atlas.frames[key];
    const id = frames ? state.sprites.length : -1;
    if (frames) state.sprites.push(frames);
    state.spriteIds.set(key, id);
    return id;
  }

  // A frame's calls are recorded between begin and end, then painted: the ones a cached layer
  // holds are copied from it in one piece.
  const layer = { canvas: null, calls: null, valid: false };
  let calls = [];
  let previous = [];
  let ages = [];  // frames each call of the frame has stayed the same

  function begin(x, y, w, h, scale) {
    state.box = { x, y, w, h, scale };
    state.scale = scale > kDoubleScale ? 2 : 1;
    calls = [];
    copiesThisFrame = 0;
  }

  function clearTo(target) {
    const { x, y, w, h } = state.box;
    target.setTransform(1, 0, 0, 1, 0, 0);
    target.globalAlpha = 1;
    target.globalCompositeOperation = 'source-over';
    target.fillStyle = '#000';
    target.fillRect(0, 0, target.canvas.width, target.canvas.height);
    target.fillStyle = kBackground;
    target.fillRect(x, y, w, h);
    target.imageSmoothingEnabled = true;
  }

  function sameCall(a, b) {
    if (a.draw !== b.draw || a.args.length !== b.args.length) return false;
    for (let k = 0; k < a.args.length; ++k) if (a.args[k] !== b.args[k]) return false;
    return true;
  }

  function paint(list, from, to) {
    const { x, y, w, h } = state.box;
    context.save();
    context.beginPath();
    context.rect(x, y, w, h);
    context.clip();
    for (let k = from; k < to; ++k) list[k].draw.apply(null, list[k].args);
    context.restore();
  }

  function layerHolds(list) {
    const held = layer.calls;
    if (!layer.valid || !held || held.length > list.length) return false;
    for (let k = 0; k < held.length; ++k) if (!sameCall(held[k], list[k])) return false;
    return true;
  }

  function end() {
    let same = 0;
    while (same < calls.length && same < previous.length &&
           sameCall(calls[same], previous[same])) ++same;
    const nextAges = new Array(calls.length).fill(0);
    for (let k = 0; k < same; ++k) nextAges[k] = (ages[k] || 0) + 1;
    ages = nextAges;
    let stable = 0;
    while (stable < calls.length && ages[stable] >= kLayerAgeFrames) ++stable;
    let from = 0;
    const holds = layerHolds(calls);
    if (holds && stable <= layer.calls.length + 4) {
      from = layer.calls.length;
    } else if (stable >= kMinLayerCalls) {
      if (!layer.canvas) layer.canvas = document.createElement('canvas');
      if (layer.canvas.width !== canvas.width || layer.canvas.height !== canvas.height) {
        layer.canvas.width = canvas.width;
        layer.canvas.height = canvas.height;
      }
      context = layer.canvas.getContext('2d', { alpha: false });
      clearTo(context);
      paint(calls, 0, stable);
      context = page;
      layer.calls = calls.slice(0, stable);
      layer.valid = true;
      from = stable;
    } else {
      layer.valid = false;
    }
    if (from > 0) {
      page.setTransform(1, 0, 0, 1, 0, 0);
      page.globalAlpha = 1;
      page.drawImage(layer.canvas, 0, 0);
    } else {
      clearTo(page);
    }
    paint(calls, from, calls.length);
    previous = calls;
  }

  // The frame of a sprite nearest the size it is drawn at, and a loaded page holding it.
  function pick(frames, w, h) {
    const bw = Math.max(Math.abs(w) / state.box.scale, 1);
    const bh = Math.max(Math.abs(h) / state.box.scale, 1);
    let best = frames[0];
    let bestRatio = Infinity;
    for (const f of frames) {
      const rw = f.w > bw ? f.w / bw : bw / f.w;
      const rh = f.h > bh ? f.h / bh : bh / f.h;
      const r = Math.max(rw, rh);
      if (r < bestRatio) { best = f; bestRatio = r; }
    }
    for (const scale of [state.scale, 3 - state.scale]) {
      const at = best[scale];
      const entry = pageImage(best.group, scale, at[0], false);
      if (entry.ready) return { image: entry.image, at, scale };
    }
    return null;
  }

  // Pictures copied once at the pixel size they are drawn at (and tinted), so that a frame
  // copies them pixel for pixel instead of scaling them again: made once a size has been asked
  // for a few times, so a size in the middle of a tween gets none.
  const kSettleUses = 3;
  const kPreparedPixelLimit = 16 * 1024 * 1024;
  const prepared = new Map();
  const asked = new Map();
  let preparedPixels = 0;
  let copiesThisFrame = 0;

  function preparedCopy(source, at, pw, ph, r, g, b) {
    const q = (v) => Math.round(v * 64);
    const key = `${source.src}|${at[1]},${at[2]}|${pw}x${ph}|${q(r)},${q(g)},${q(b)}`;
    const copy = prepared.get(key);
    if (copy) return copy;
    const uses = (asked.get(key) || 0) + 1;
    asked.set(key, uses);
    // At most one new copy a frame, so that making them never stalls a frame for long.
    if (uses < kSettleUses || copiesThisFrame > 0) return null;
    asked.delete(key);
    ++copiesThisFrame;
    if (preparedPixels + pw * ph > kPreparedPixelLimit || prepared.size >= 4096) {
      prepared.clear();
      asked.clear();
      preparedPixels = 0;
    }
    const made = document.createElement('canvas');
    made.width = pw;
    made.height = ph;
    const c = made.getContext('2d');
    c.imageSmoothingEnabled = true;
    c.drawImage(source, at[1], at[2], at[3], at[4], 0, 0, pw, ph);
    if (r < 0.995 || g < 0.995 || b < 0.995) {
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = rgba(r, g, b, 1);
      c.fillRect(0, 0, pw, ph);
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(source, at[1], at[2], at[3], at[4], 0, 0, pw, ph);
    }
    prepared.set(key, made);
    preparedPixels += pw * ph;
    return made;
  }

  // A tinted copy at the atlas's own size, for pictures whose size is still changing (made at
  // once: without it the picture would show untinted).
  function tinted(source, at, r, g, b) {
    const q = (v) => Math.round(v * 64);
    const key = `${source.src}|${at[1]},${at[2]}|tint|${q(r)},${q(g)},${q(b)}`;
    let copy = prepared.get(key);
    if (copy) return copy;
    copy = document.createElement('canvas');
    copy.width = at[3];
    copy.height = at[4];
    const c = copy.getContext('2d');
    c.drawImage(source, at[1], at[2], at[3], at[4], 0, 0, at[3], at[4]);
    c.globalCompositeOperation = 'multiply';
    c.fillStyle = rgba(r, g, b, 1);
    c.fillRect(0, 0, at[3], at[4]);
    c.globalCompositeOperation = 'destination-in';
    c.drawImage(source, at[1], at[2], at[3], at[4], 0, 0, at[3], at[4]);
    prepared.set(key, copy);
    preparedPixels += at[3] * at[4];
    return copy;
  }

  function sprite(id, x, y, w, h, fill, angle, r, g, b, a) {
    const frames = state.sprites[id];
    const found = frames && pick(frames, w, h);
    if (!found) return;
    const at = found.at;
    const aw = Math.abs(w);
    const ah = Math.abs(h);
    const pw = Math.max(1, Math.round(aw));
    const ph = Math.max(1, Math.round(ah));
    const tint = r < 0.995 || g < 0.995 || b < 0.995;
    let image = preparedCopy(found.image, at, pw, ph, r, g, b);
    let sx = 0;
    let sy = 0;
    let sw = pw;
    let sh = ph;
    if (!image) {
      image = tint ? tinted(found.image, at, r, g, b) : found.image;
      sx = tint ? 0 : at[1];
      sy = tint ? 0 : at[2];
      sw = at[3];
      sh = at[4];
    }
    const cut = Math.max(1, sw * fill);
    context.globalAlpha = Math.min(Math.max(a, 0), 1);
    if (angle === 0 && w > 0 && h > 0) {
      if (image.width === pw && sx === 0)
        context.drawImage(image, 0, 0, Math.max(1, Math.round(cut)), ph, Math.round(x),
                          Math.round(y), Math.max(1, Math.round(cut)), ph);
      else
        context.drawImage(image, sx, sy, cut, sh, x, y, w * fill, h);
    } else {
      context.save();
      context.translate(x + w / 2, y + h / 2);
      context.rotate((-angle * Math.PI) / 180);
      context.scale(w < 0 ? -1 : 1, h < 0 ? -1 : 1);
      context.drawImage(image, sx, sy, cut, sh, -aw / 2, -ah / 2, aw * fill, ah);
      context.restore();
    }
    context.globalAlpha = 1;
  }

  function rect(x, y, w, h, r, g, b, a) {
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    context.fillStyle = rgba(r, g, b, a);
    context.fillRect(x, y, w, h);
  }

  function text(str, x, y, w, h, size, bold, align, angle, r, g, b, a) {
    const px = Math.max(1, Math.round(size));
    context.font = `${bold ? 'bold ' : ''}${px}px ${kFont}`;
    const lines = str.split('\n');
    let widest = 0;
    for (const line of lines) widest = Math.max(widest, context.measureText(line).width);
    const aw = Math.abs(w);
    // A text wider than its label is drawn smaller rather than running over its neighbours.
    const fit = widest > aw && aw > 0 ? aw / widest : 1;
    const lineHeight = px * 1.164;
    context.save();
    context.translate(x + w / 2, y + h / 2);
    if (angle !== 0) context.rotate((-angle * Math.PI) / 180);
    context.scale(fit, fit);
    context.globalAlpha = Math.min(Math.max(a, 0), 1);
    context.fillStyle = rgba(r, g, b, 1);
    context.textBaseline = 'middle';
    context.textAlign = align < 0 ? 'left' : align > 0 ? 'right' : 'center';
    const half = aw / 2 / fit;
    const tx = align < 0 ? -half : align > 0 ? half : 0;
    for (let k = 0; k < lines.length; ++k)
      context.fillText(lines[k], tx, (k - (lines.length - 1) / 2) * lineHeight);
    context.restore();
  }

  let blurCanvas = null;
  function blur(x, y, w, h, alpha, r, g, b, dim) {
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    const sw = Math.max(1, Math.round(canvas.width / kBlurShrink));
    const sh = Math.max(1, Math.round(canvas.height / kBlurShrink));
    if (!blurCanvas) blurCanvas = document.createElement('canvas');
    if (blurCanvas.width !== sw || blurCanvas.height !== sh) {
      blurCanvas.width = sw;
      blurCanvas.height = sh;
    }
    const small = blurCanvas.getContext('2d');
    small.imageSmoothingEnabled = true;
    small.imageSmoothingQuality = 'high';
    small.drawImage(context.canvas, 0, 0, sw, sh);
    context.globalAlpha = Math.min(Math.max(alpha, 0), 1);
    context.imageSmoothingQuality = 'high';
    context.drawImage(blurCanvas, x / kBlurShrink, y / kBlurShrink, w / kBlurShrink,
                      h / kBlurShrink, x, y, w, h);
    context.globalAlpha = 1;
    rect(x, y, w, h, r, g, b, dim);
  }

  // ---- Sound.

  function makeAudioContext() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return null;
    try {
      return new Context({ sampleRate: 48000, latencyHint: 'interactive' });
    } catch (e) {
      try { return new Context(); } catch (e2) { return null; }
    }
  }

  function openAudio(rate, frames, render) {
    const audio = state.audio;
    if (!audio) return;
    const node = audio.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer;
      const n = out.length;
      const at = render(n) >> 2;
      const left = out.getChannelData(0);
      const right = out.getChannelData(1);
      const mixed = HEAPF32;
      let loud = false;
      for (let k = 0; k < n; ++k) {
        left[k] = mixed[at + 2 * k];
        right[k] = mixed[at + 2 * k + 1];
        if (left[k] !== 0) loud = true;
      }
      stats.audioBlocks++;
      if (loud) stats.audibleBlocks++;
    };
    node.connect(audio.destination);
    state.audioNode = node;
    // Browsers start sound only from a gesture: the first touch, click or key resumes it, and
    // so does any later one after the system stopped it (a call on a phone, for instance).
    const gestures = ['touchstart', 'touchend', 'mousedown', 'pointerdown', 'keydown'];
    const resume = () => {
      if (audio.state !== 'running' && !document.hidden) audio.resume().catch(() => null);
      startMidi();
    };
    for (const g of gestures) window.addEventListener(g, resume, true);
    // A page in the background is silent: the game pauses, and the output stops taking blocks.
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) audio.suspend().catch(() => null);
      else if (state.audioHeard) audio.resume().catch(() => null);
    });
    audio.addEventListener('statechange', () => {
      if (audio.state === 'running') state.audioHeard = true;
    });
  }

  function decode(bytes) {
    return new Promise((resolve, reject) => state.audio.decodeAudioData(bytes, resolve, reject));
  }

  // A phone's network comes and goes: a pack that did not arrive is asked for again, after a
  // second, then less and less often (at most every half minute).
  const kFirstRetryMs = 1000;
  const kLongestRetryMs = 30000;
  function fetchPack(name, deliver, tries = 0) {
    const pack = state.sounds && state.sounds.packs[name];
    if (!pack || !state.audio) return;
    if (tries === 0) stats.packsFetched.push(name);
    const again = (e) => {
      console.warn('podium: sound pack ' + name + ': ' + e + ' (trying again)');
      setTimeout(() => fetchPack(name, deliver, tries + 1),
                 Math.min(kLongestRetryMs, kFirstRetryMs * 2 ** tries));
    };
    const download = fetch(pack.url).then((r) => {
      if (!r.ok) throw new Error('status ' + r.status);
      return r.arrayBuffer();
    });
    download
      .then((bytes) => Promise.all(pack.clips.map(([path, offset, length]) =>
        decode(bytes.slice(offset, offset + length)).then((buffer) => {
          const channels = buffer.numberOfChannels;
          const frames = buffer.length;
          const at = _malloc(frames * channels * 4);
          if (!at) return;
          const heap = HEAPF32.subarray(at >> 2, (at >> 2) + frames * channels);
          for (let c = 0; c < channels; ++c) {
            const data = buffer.getChannelData(c);
            for (let k = 0; k < frames; ++k) heap[k * channels + c] = data[k];
          }
          deliver(path, channels, buffer.sampleRate, at, frames);
          _free(at);
        }, () => console.warn('podium: could not decode ' + path)))), again)
      .catch((e) => console.warn('podium: sound pack ' + name + ': ' + e));
  }

  // ---- Web MIDI, where the browser offers it (asked for at the first gesture).

  let midi = null;  // { bytes(source, data), closed(source) }
  let midiAsked = false;
  function listenMidi(bytes, closed) {
    midi = { bytes, closed };
    if (navigator.permissions && navigator.requestMIDIAccess)
      navigator.permissions.query({ name: 'midi' })
        .then((p) => { if (p.state === 'granted') startMidi(); }, () => null);
  }
  function startMidi() {
    if (midiAsked || !midi || !navigator.requestMIDIAccess) return;
    midiAsked = true;
    navigator.requestMIDIAccess().then((access) => {
      // Every input is a source of its own, numbered as it first appears.
      const sources = new Map();
      const attach = () => access.inputs.forEach((input) => {
        if (!sources.has(input.id)) sources.set(input.id, sources.size + 1);
        const source = sources.get(input.id);
        input.onmidimessage = (m) => midi.bytes(source, m.data);
      });
      attach();
      access.onstatechange = (event) => {
        const port = event.port;
        if (port.type === 'input' && port.state === 'disconnected' && sources.has(port.id))
          midi.closed(sources.get(port.id));
        attach();
      };
    }, () => null);
  }

  // ---- What the page says when the game cannot start, or stops.

  function fail(message) {
    // The first reason is the one that counts: an abort follows a missing WebAssembly.
    if (document.body.classList.contains('failed')) return;
    document.getElementById('note').textContent = message;
    document.body.classList.remove('running');
    document.body.classList.add('failed');
  }
  const kCannotStart = 'Podium could not start: reload to try again';
  if (typeof WebAssembly !== 'object')
    fail('Podium needs a browser that runs WebAssembly: try a recent Chrome, Firefox or Safari');
  // The program's download failing, or its end, on the way or later.
  Module.onAbort = () => fail(stats.startedAt > 0 ? 'Podium stopped: reload to play again'
                                                   : kCannotStart);
  window.addEventListener('error', () => { if (!stats.startedAt) fail(kCannotStart); });

  // ---- A file the player picks from the device: the browser's file chooser, opened from the
  // press that asked for it. `picked(name, bytes, size)` gets the file's bytes, or null when it
  // is larger than `most` bytes (left unread) or could not be read.

  let fileInput = null;
  function pickFile(accept, most, picked) {
    if (!fileInput) {
      fileInput = document.createElement('input');
      fileInput.type = 'file';
      fileInput.style.display = 'none';
      document.body.appendChild(fileInput);
    }
    const input = fileInput;
    input.accept = accept;
    input.value = '';  // the same file picked again is a new pick
    input.onchange = () => {
      const file = input.files && input.files[0];
      if (!file) return;
      if (file.size > most) { picked(file.name, null, file.size); return; }
      file.arrayBuffer().then((bytes) => picked(file.name, new Uint8Array(bytes), file.size),
                              () => picked(file.name, null, file.size));
    };
    input.click();
  }

  // ---- The screen kept awake while the game asks for it. The browser lets the lock go
  // whenever the page is hidden: it is asked for again when the page shows.

  function keepAwake() {
    if (!state.wantAwake || state.wakeLock || document.hidden || !navigator.wakeLock) return;
    state.wakeLock = 'asking';
    navigator.wakeLock.request('screen').then((lock) => {
      state.wakeLock = lock;
      lock.addEventListener('release', () => { if (state.wakeLock === lock) state.wakeLock = null; });
      if (!state.wantAwake) lock.release();
    }, () => { state.wakeLock = null; });
  }
  document.addEventListener('visibilitychange', keepAwake);

  // ---- A phone held upright: the page shows a note asking to turn it (the same query as the
  // page's style), and the game is told whenever that changes.

  const kUpright = '(orientation: portrait) and (max-width: 599px) and (pointer: coarse)';
  function watchUpright(changed) {
    const query = window.matchMedia && window.matchMedia(kUpright);
    if (!query) return;
    query.addEventListener('change', () => changed(query.matches));
    // Told once the game is set up, not while it is being built.
    if (query.matches) setTimeout(() => changed(query.matches), 0);
  }

  // ---- The module around the program.

  Module.canvas = canvas;
  Module.preRun = (Module.preRun || []).concat([() => {
    addRunDependency('podium-site');
    state.audio = makeAudioContext();
    load().then(() => removeRunDependency('podium-site'), (e) => {
      console.error('podium: ' + e);
      fail(kCannotStart);
    });
  }]);

  // A copy of a string in the program's memory, for the program to free.
  function newString(text) {
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
  }

  return {
    stats,
    newString,
    conductorPhases: () => (state.atlas ? state.atlas.conductor_phases : 16),
    spriteId, measure, begin, end,
    sprite: (...args) => { calls.push({ draw: sprite, args }); },
    rect: (...args) => { calls.push({ draw: rect, args }); },
    text: (...args) => { calls.push({ draw: text, args }); },
    blur: (...args) => { calls.push({ draw: blur, args }); },
    openAudio, fetchPack,
    audioRate: () => (state.audio ? state.audio.sampleRate : 48000),
    audioRunning: () => !!state.audio && state.audio.state === 'running',
    audioLatency: () => (state.audio ? { base: state.audio.baseLatency || 0,
                                        output: state.audio.outputLatency || 0 } : null),
    soundIndex: () => {
      const lines = [];
      const packs = (state.sounds && state.sounds.packs) || {};
      for (const name of Object.keys(packs))
        for (const clip of packs[name].clips) lines.push(name + '\t' + clip[0]);
      return lines.join('\n');
    },
    storageGet: (key) => { try { return localStorage.getItem(key); } catch (e) { return null; } },
    storageSet: (key, value) => {
      try { localStorage.setItem(key, value); return true; } catch (e) { return false; }
    },
    storageKeys: (prefix) => {
      try { return Object.keys(localStorage).filter((k) => k.startsWith(prefix)); } catch (e) {
        return [];
      }
    },
    pickFile,
    listenMidi,
    watchUpright,
    queryFlag: (name) => new URLSearchParams(location.search).has(name),
    setWakeLock: (on) => {
      state.wantAwake = on;
      if (on) keepAwake();
      else if (state.wakeLock && state.wakeLock !== 'asking') {
        state.wakeLock.release();
        state.wakeLock = null;
      }
    },
    // Script time of one animation frame: the game's frames since the last picture, and the
    // picture.
    frameDone: (frameMs, drawMs) => {
      stats.frameMs.push(frameMs + drawMs);
      stats.drawMs.push(drawMs);
      if (stats.frameMs.length > 20000) {
        stats.frameMs.splice(0, 5000);
        stats.drawMs.splice(0, 5000);
      }
    },
    started: () => {
      stats.startedAt = performance.now();
      document.body.classList.add('running');
    },
    voiceStarted: (clip, gain) => {
      stats.voices.push({ clip, gain, at: performance.now(), audio: state.audio ? state.audio.state : 'none' });
      if (stats.voices.length > 500) stats.voices.splice(0, 100);
    },
    expose: (runtime) => { state.runtime = runtime; },
    // The active widgets as drawn, each with its rectangle in CSS pixels of the page.
    widgets: () => {
      if (!state.runtime) return [];
      const at = Module._podium_web_widgets(state.runtime);
      const list = JSON.parse(UTF8ToString(at));
      _free(at);
      const { x, y, scale } = state.box;
      const ratio = state.ratio || 1;
      for (const w of list) {
        const left = (x + (w.left + 640) * scale) / ratio;
        const top = (y + (360 - w.top) * scale) / ratio;
        w.css = { x: left, y: top, w: ((w.right - w.left) * scale) / ratio,
                  h: ((w.top - w.bottom) * scale) / ratio };
      }
      return list;
    },
    storedInt: (key) => {
      if (!state.runtime) return 0;
      const k = Podium.newString(key);
      const v = Module._podium_web_stored_int(state.runtime, k);
      _free(k);
      return v;
    },
  };
})();
