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

// The program file is fetched here so that a page opened from a file or a
// refused fetch says so in words.
Module.instantiateWasm = (imports, receiveInstance) => {
  const file = `${pageName}.wasm`;
  if (location.protocol === 'file:') {
    cannotStart(words.fromFile(pageName));
    return {};
  }
  fetch(file).then(response => {
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    return response.headers.get('Content-Type') === 'application/wasm'
        ? WebAssembly.instantiateStreaming(response, imports)
        : response.arrayBuffer().then(bytes => WebAssembly.instantiate(bytes, imports));
  }).then(result => receiveInstance(result.instance),
          error => cannotStart(words.notLoaded(file, error.message)));
  return {};
};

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
// picture shows it at the layout's size.
let aspect = storedAspect();
let layout = null;

function storedAspect() {
  try {
    return localStorage.getItem('picture-aspect') === 'square' ? 'square' : '4:3';
  } catch {
    return '4:3';  // a browser that keeps nothing
  }
}

function drawPicture(x, y, width, height) {
  const context = picture.getContext('2d');
  context.imageSmoothingEnabled = false;
  const across = layout.bitmap.width / frameCanvas.width;
  const down = layout.bitmap.height / frameCanvas.height;
  context.drawImage(frameCanvas, x, y, width, height, x * across, y * down, width * across, height * down);
}

function placePicture() {
  const ratio = devicePixelRatio || 1;
  const free = innerHeight - document.getElementById('below').offsetHeight;
  const box = {width: Math.floor(document.documentElement.clientWidth * ratio),
               height: Math.floor(Math.max(free, 100) * ratio)};
  layout = pictureLayout({width: frameCanvas.width, height: frameCanvas.height}, box, aspect);
  if (picture.width !== layout.bitmap.width || picture.height !== layout.bitmap.height) {
    picture.width = layout.bitmap.width;
    picture.height = layout.bitmap.height;
  }
  // Whole device pixels from the left edge, so that no column is resampled.
  picture.style.marginLeft = Math.floor((box.width - layout.shown.width) / 2) / ratio + 'px';
  picture.style.width = layout.shown.width / ratio + 'px';
  picture.style.height = layout.shown.height / ratio + 'px';
  const whole = layout.shown.width === layout.bitmap.width && layout.shown.height === layout.bitmap.height;
  picture.style.imageRendering = whole ? 'pixelated' : 'auto';
  drawPicture(0, 0, frameCanvas.width, frameCanvas.height);
}

Module.onPixels = drawPicture;
addEventListener('resize', placePicture);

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
  // The files are kept for offline use from the first visit on.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('service-worker.js');
}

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

// --- For screen readers -----------------------------------------------------

const screenText = document.getElementById('screen-text');
screenText.setAttribute('aria-label', words.screenText);
Module.onScreenText = text => {
  screenText.textContent = text;
};

// The files are kept for offline use from the first visit on.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('service-worker.js');
}

placePicture();
