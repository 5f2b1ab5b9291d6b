// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program: what it says while it loads, cannot start or
// has ended, the picture placed in device pixels, whether it has the
// keyboard, a pause while nobody sees it, a question before a round is left,
// and the screen's text for screen readers. Module holds the page's settings
// (from the page itself) and is what the program's script takes up.
'use strict';

const words = pageWords();
const pageName = Module.pageName;
const frameCanvas = document.getElementById('canvas');
const picture = document.getElementById('picture');
const notice = document.getElementById('notice');
let running = false;
let roundUnderway = false;

function say(text) {
  notice.textContent = text;
}

function cannotStart(text) {
  say(text);
  document.body.classList.add('failed');
}

// --- Loading and failing ---------------------------------------------------

say(words.loading(pageName));
picture.setAttribute('aria-label', words.screen(pageName));

// The program file is fetched and compiled here, as soon as this script
// runs, while the program's script still loads, and so that a page opened
// from a file or a refused fetch says so in words. The outcome is kept
// whole, a refusal too, until the program's script asks for it.
const programFile = `${pageName}.wasm`;
const programCompiled = location.protocol === 'file:' ? null : fetch(programFile).then(response => {
  if (!response.ok) throw new Error(`HTTP ${response.status}`);
  return response.headers.get('Content-Type') === 'application/wasm'
      ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then(bytes => WebAssembly.compile(bytes));
}).then(module => ({module}), error => ({error}));
Module.instantiateWasm = (imports, receiveInstance) => {
  if (!programCompiled) {
    cannotStart(words.fromFile(pageName));
    return {};
  }
  programCompiled.then(({module, error}) => {
    if (error) throw error;
    return WebAssembly.instantiate(module, imports).then(instance => ({instance, module}));
  }).then(({instance, module}) => receiveInstance(instance, module),
          error => cannotStart(words.notLoaded(programFile, error.message)));
  return {};
};

// The browser's store of the page's files is opened here as well, while
// the program loads, which waits for it before its first screen. It keeps
// each file as the browser's file system of earlier pages did (database
// named for the folder, one record per path), so that files kept by them
// are found. The outcome is kept, a refusal too, until the program asks.
Module.openFileStore = name => new Promise((resolve, reject) => {
  const request = indexedDB.open(name, 21);
  request.onupgradeneeded = () => {
    const files = request.result.objectStoreNames.contains('FILE_DATA')
        ? request.transaction.objectStore('FILE_DATA')
        : request.result.createObjectStore('FILE_DATA');
    if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp');
  };
  request.onsuccess = () => resolve(request.result);
  request.onerror = () => reject(request.error);
  request.onblocked = () => reject(new Error('blocked by an older page'));
});
if (programCompiled) {
  Module.fileStoreName = '/' + Module.folder;  // the folder the program's files are in
  Module.fileStoreOpening = Module.openFileStore(Module.fileStoreName)
      .then(store => ({store}), error => ({error}));
}

// The program's script itself (any script of the page) not loading.
addEventListener('error', event => {
  if (event.target instanceof HTMLScriptElement) {
    cannotStart(words.notLoaded(new URL(event.target.src).pathname.split('/').pop(), 'HTTP'));
  }
}, true);

Module.onRuntimeInitialized = () => {
  running = true;
  say('');
  showKeyboard(document.hasFocus());
  if (document.hidden) Module._web_page_shown(0);
};

// --- The picture ------------------------------------------------------------

// The renderer's frame is drawn one to one into the hidden canvas; the
// picture shows it at the layout's size in device pixels. At a whole
// multiple the picture holds the frame one to one and the browser repeats
// its pixels (image-rendering: pixelated), so that a change copies only its
// own pixels. Otherwise the page draws it itself, so that no filter of the
// browser blurs it: at the next whole multiple up by repeating pixels, and
// from there smoothed down to its size.
let aspect = storedAspect();
let layout = null;
let smoothed = false;
const multiple = document.createElement('canvas');

function storedAspect() {
  try {
    return localStorage.getItem('picture-aspect') === 'square' ? 'square' : '4:3';
  } catch {
    return '4:3';  // a browser that keeps nothing
  }
}

// Not desynchronized: the browser keeps such a canvas on whole device
// pixels only where its place is whole CSS pixels, which the picture's is
// not at ratios like 1.25.
function drawPicture(x, y, width, height) {
  if (!smoothed) {
    picture.getContext('2d').drawImage(frameCanvas, x, y, width, height, x, y, width, height);
    return;
  }
  const repeated = {canvas: multiple, x: 0, y: 0};
  repeat(frameCanvas, repeated, x, y, width, height);
  smoothDown(repeated, {canvas: picture, x: 0, y: 0}, x, y, width, height);
}

// The frame's pixels (x, y, width, height) of `source` repeated into
// `repeated.canvas`, whose first pixel shows the frame's (repeated.x, repeated.y).
function repeat(source, repeated, x, y, width, height) {
  const across = multiple.width / frameCanvas.width, down = multiple.height / frameCanvas.height;
  const context = repeated.canvas.getContext('2d');
  context.imageSmoothingEnabled = false;
  context.drawImage(source, x, y, width, height, (x - repeated.x) * across, (y - repeated.y) * down,
                    width * across, height * down);
}

// The picture's pixels of the frame's (x, y, width, height) smoothed down
// from `repeated` onto `target.canvas`, whose first pixel is the picture's
// (target.x, target.y). Drawn again only where it changed, a pixel more on
// each side, which the filter reaches into; from two pixels more, so that
// the filter finds there what it finds in the whole picture.
function smoothDown(repeated, target, x, y, width, height) {
  const across = multiple.width / frameCanvas.width, down = multiple.height / frameCanvas.height;
  const right = picture.width / frameCanvas.width, below = picture.height / frameCanvas.height;
  const left = Math.max(0, x - 2), top = Math.max(0, y - 2);
  const wide = Math.min(frameCanvas.width, x + width + 2) - left;
  const high = Math.min(frameCanvas.height, y + height + 2) - top;
  const context = target.canvas.getContext('2d');
  context.save();
  context.beginPath();
  const clip = changedPart(x, y, width, height);
  context.rect(clip.x - target.x, clip.y - target.y, clip.width, clip.height);
  context.clip();
  context.imageSmoothingEnabled = true;
  context.imageSmoothingQuality = 'low';  // bilinear
  context.drawImage(repeated.canvas, (left - repeated.x) * across, (top - repeated.y) * down,
                    wide * across, high * down,
                    left * right - target.x, top * below - target.y, wide * right, high * below);
  context.restore();
}

// The picture's pixels that a change of the frame's (x, y, width, height)
// reaches.
function changedPart(x, y, width, height) {
  if (!smoothed) return {x, y, width, height};
  const right = picture.width / frameCanvas.width, below = picture.height / frameCanvas.height;
  return {x: Math.floor((x - 1) * right), y: Math.floor((y - 1) * below),
          width: Math.ceil((width + 2) * right), height: Math.ceil((height + 2) * below)};
}

// --- The cursor ---------------------------------------------------------------

// The frame never shows the cursor: the page lays the picture's pixels
// around it over the picture, on a small desynchronized canvas of their own,
// and blinks that between its lit and its dark pixels. Any change of the
// picture, or of an element over it, makes the browser compose a new frame
// of the page, which costs it several milliseconds at each blink; a
// desynchronized canvas goes to the screen without that.
const cursorPicture = document.getElementById('cursor');
const cursorContext = cursorPicture.getContext('2d', {desynchronized: true, alpha: false});
const litCursor = document.createElement('canvas');
const darkCursor = document.createElement('canvas');
const litRepeated = document.createElement('canvas');
let cursor = null;  // the lit cursor in the frame's pixels, and its colour
let cursorLit = true;

// The cursor's part of the picture in device pixels from the picture's
// corner, as far as a change of the cursor's pixels reaches, widened to
// whole runs of `grain` from the page's corner.
function cursorPart(grain) {
  const perPixel = layout.shown.width / picture.width;  // device pixels a picture pixel
  const reached = changedPart(cursor.x, cursor.y, cursor.width, cursor.height);
  const edge = (from, size, offset, whole) => {
    const first = Math.max(0, Math.floor((offset + from * perPixel) / grain) * grain - offset);
    const last = Math.min(whole, Math.ceil((offset + (from + size) * perPixel) / grain) * grain - offset);
    return [first, last - first];
  };
  const [x, width] = edge(reached.x, reached.width, pictureLeft, layout.shown.width);
  const [y, height] = edge(reached.y, reached.height, 0, layout.shown.height);
  return {x, y, width, height};
}

// The fewest device pixels that make a whole number of CSS pixels: a
// desynchronized canvas at a half CSS pixel is shown a device pixel off.
function deviceGrain(ratio) {
  for (let grain = 1; grain <= 64; ++grain) {
    if (Math.abs(grain / ratio - Math.round(grain / ratio)) < 1e-6) return grain;
  }
  return 1;
}

function drawCursor() {
  cursorPicture.hidden = !cursor;
  if (!cursor) return;
  const part = cursorPart(deviceGrain(placedRatio));
  for (const canvas of [cursorPicture, litCursor, darkCursor]) {
    if (canvas.width !== part.width || canvas.height !== part.height) {
      Object.assign(canvas, {width: part.width, height: part.height});
    }
  }
  // Dark: the picture's own pixels, as the browser shows them.
  const dark = darkCursor.getContext('2d');
  dark.imageSmoothingEnabled = false;
  dark.drawImage(picture, -part.x, -part.y, layout.shown.width, layout.shown.height);
  // Lit: the same with the cursor drawn in as the picture draws a change.
  const lit = litCursor.getContext('2d');
  lit.drawImage(darkCursor, 0, 0);
  const {x, y, width, height} = cursor;
  const colour = '#' + cursor.colour.toString(16).padStart(6, '0');
  if (smoothed) {
    const across = multiple.width / frameCanvas.width, down = multiple.height / frameCanvas.height;
    const repeated = {canvas: litRepeated, x: x - 2, y: y - 2};
    Object.assign(litRepeated, {width: (width + 4) * across, height: (height + 4) * down});
    repeat(frameCanvas, repeated, x - 2, y - 2, width + 4, height + 4);
    const filled = litRepeated.getContext('2d');
    filled.fillStyle = colour;
    filled.fillRect(2 * across, 2 * down, width * across, height * down);
    smoothDown(repeated, {canvas: litCursor, ...part}, x, y, width, height);
  } else {
    const scale = layout.shown.width / frameCanvas.width;
    lit.fillStyle = colour;
    lit.fillRect(x * scale - part.x, y * scale - part.y, width * scale, height * scale);
  }
  Object.assign(cursorPicture.style, {
    left: (pictureLeft + part.x) / placedRatio + 'px', top: part.y / placedRatio + 'px',
    width: part.width / placedRatio + 'px', height: part.height / placedRatio + 'px',
  });
  showCursorPhase();
}

function showCursorPhase() {
  cursorContext.drawImage(cursorLit ? litCursor : darkCursor, 0, 0);
}

// The cursor's phase follows the program's blink clock: lit for 8 frames
// of the VGA's 70 Hz, dark for 8.
const kCursorPhaseMs = 8000 / 70;
let blinkOrigin = 0;  // performance.now() when the blink clock started
let blinkTimer = 0;

function blink() {
  clearTimeout(blinkTimer);
  blinkTimer = 0;
  if (!cursor) return;
  // A timer comes up to a millisecond before its time: the phase it was
  // set for, not the one ending, and no drawing for a phase already shown.
  const phase = Math.floor((performance.now() - blinkOrigin) / kCursorPhaseMs + 0.01);
  if (cursorLit !== (phase % 2 === 0)) {
    cursorLit = !cursorLit;
    showCursorPhase();
  }
  blinkTimer = setTimeout(blink, blinkOrigin + (phase + 1) * kCursorPhaseMs - performance.now());
}

Module.onCursor = (lit, blinkClockMs) => {
  blinkOrigin = performance.now() - blinkClockMs;
  const wasShown = Boolean(cursor);
  cursor = lit;
  drawCursor();
  if (Boolean(cursor) !== wasShown) blink();
};

let pictureLeft = 0;  // in device pixels

function placePicture() {
  const ratio = devicePixelRatio || 1;
  placedRatio = ratio;
  // A pixel spare, so that rounding never makes the page scroll.
  const free = innerHeight - document.getElementById('below').offsetHeight - 1;
  const box = {width: Math.floor(document.documentElement.clientWidth * ratio),
               height: Math.floor(Math.max(free, 100) * ratio)};
  // At a whole ratio, whole CSS pixels: the browser may round those.
  const grain = Number.isInteger(ratio) ? ratio : 1;
  layout = pictureLayout({width: frameCanvas.width, height: frameCanvas.height}, box, aspect, grain);
  const resize = (canvas, size) => {
    if (canvas.width !== size.width || canvas.height !== size.height) Object.assign(canvas, size);
  };
  smoothed = layout.bitmap.width !== layout.shown.width || layout.bitmap.height !== layout.shown.height;
  resize(multiple, smoothed ? layout.bitmap : {width: 0, height: 0});
  resize(picture, smoothed ? layout.shown : {width: frameCanvas.width, height: frameCanvas.height});
  // Whole device pixels from the left edge.
  const left = Math.floor((box.width - layout.shown.width) / 2 / grain) * grain;
  pictureLeft = left;
  picture.style.marginLeft = left / ratio + 'px';
  picture.style.width = layout.shown.width / ratio + 'px';
  picture.style.height = layout.shown.height / ratio + 'px';
  drawPicture(0, 0, frameCanvas.width, frameCanvas.height);
  drawCursor();
}

// The files are kept for offline use from the first visit on; asked for
// once the first screen is shown, so that fetching them all does not hold
// up the page's own.
let keptForOffline = false;
function keepForOffline() {
  keptForOffline = true;
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('service-worker.js');
  }
}

// The time of the latest drawing, from the navigation's start, kept as one
// User Timing mark: what the page showed at any moment was drawn by the
// latest mark before it.
const kDrawnMark = 'picture drawn';

Module.onPixels = (x, y, width, height) => {
  drawPicture(x, y, width, height);
  drawCursor();  // what lies around the cursor may have changed
  performance.clearMarks(kDrawnMark);
  performance.mark(kDrawnMark);
  if (!keptForOffline) keepForOffline();
};

// Again once the new size has settled: a scroll bar that the old picture
// needed goes away only after it has shrunk.
addEventListener('resize', () => {
  placePicture();
  requestAnimationFrame(placePicture);
});
// A new device pixel ratio (a zoom, another screen) need not resize the
// page, but it changes the picture's size in device pixels.
let placedRatio = 0;
new ResizeObserver(() => {
  if (devicePixelRatio !== placedRatio) placePicture();
}).observe(picture, {box: 'device-pixel-content-box'});

const aspectButton = document.getElementById('aspect');
function showAspect() {
  aspectButton.textContent = words.aspect[aspect];
}
aspectButton.addEventListener('click', () => {
  aspect = aspect === '4:3' ? 'square' : '4:3';
  try {
    localStorage.setItem('picture-aspect', aspect);
  } catch {}
  showAspect();
  placePicture();
  aspectButton.blur();  // the keys stay the program's
});
showAspect();

// --- The keyboard -----------------------------------------------------------

// The page takes every key while it has the focus; when another window or
// the browser's own bar has it, the page says so.
function showKeyboard(has) {
  document.body.classList.toggle('no-keyboard', running && !has);
  if (running) say(has ? '' : words.noKeyboard(pageName));
}
addEventListener('focus', () => showKeyboard(true));
addEventListener('blur', () => showKeyboard(false));

// --- Hidden, leaving, ending ------------------------------------------------

// A hidden tab stops the PC's clock: no round goes on unseen.
document.addEventListener('visibilitychange', () => {
  if (running) Module._web_page_shown(document.hidden ? 0 : 1);
});

Module.onRoundUnderway = underway => {
  roundUnderway = underway;
};
addEventListener('beforeunload', event => {
  if (!roundUnderway) return;
  event.preventDefault();
  event.returnValue = '';
});

const restart = document.getElementById('restart');
restart.textContent = words.restart;
restart.addEventListener('click', () => location.reload());

Module.onProgramEnded = code => {
  running = false;
  document.body.classList.remove('no-keyboard');
  releaseAllKeys();
  say('');
  document.getElementById('ended').textContent = words.ended(pageName, code, Number(Module.normalEnd));
  restart.hidden = false;
  restart.focus();
};

Module.onStorageRefused = () => {
  document.getElementById('storage').textContent = Module.storageNotice;
};

// --- For screen readers -----------------------------------------------------

const screenText = document.getElementById('screen-text');
screenText.setAttribute('aria-label', words.screenText);
Module.onScreenText = text => {
  screenText.textContent = text;
};

placePicture();
