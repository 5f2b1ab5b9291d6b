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

// A desynchronized picture would cost less at each blink, but the browser
// does not keep such a canvas on whole device pixels at ratios like 1.25.
function drawPicture(x, y, width, height) {
  if (!smoothed) {
    picture.getContext('2d').drawImage(frameCanvas, x, y, width, height, x, y, width, height);
    return;
  }
  const across = multiple.width / frameCanvas.width, down = multiple.height / frameCanvas.height;
  const repeated = multiple.getContext('2d');
  repeated.imageSmoothingEnabled = false;
  repeated.drawImage(frameCanvas, x, y, width, height, x * across, y * down, width * across, height * down);
  // Drawn again only where it changed, a pixel more on each side, which the
  // filter reaches into; from two pixels more, so that the filter finds
  // there what it finds in the whole picture.
  const context = picture.getContext('2d');
  const right = picture.width / frameCanvas.width, below = picture.height / frameCanvas.height;
  const left = Math.max(0, x - 2), top = Math.max(0, y - 2);
  const wide = Math.min(frameCanvas.width, x + width + 2) - left;
  const high = Math.min(frameCanvas.height, y + height + 2) - top;
  context.save();
  context.beginPath();
  context.rect(Math.floor((x - 1) * right), Math.floor((y - 1) * below),
               Math.ceil((width + 2) * right), Math.ceil((height + 2) * below));
  context.clip();
  context.imageSmoothingEnabled = true;
  context.imageSmoothingQuality = 'low';  // bilinear
  context.drawImage(multiple, left * across, top * down, wide * across, high * down,
                    left * right, top * below, wide * right, high * below);
  context.restore();
}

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
  picture.style.marginLeft = left / ratio + 'px';
  picture.style.width = layout.shown.width / ratio + 'px';
  picture.style.height = layout.shown.height / ratio + 'px';
  drawPicture(0, 0, frameCanvas.width, frameCanvas.height);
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
