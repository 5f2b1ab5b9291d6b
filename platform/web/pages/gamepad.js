// SPDX-License-Identifier: GPL-2.0-or-later
// Gamepads through the browser's Gamepad API, in its standard layout: the
// program's pad layouts (as the window's pads play them) decide which key
// each control presses; the page presses those keys as its keys on screen.
// It looks at the pads only while one is connected. Listening for a pad to
// come makes the browser itself look for pads sixty times a second, which
// costs more than all else a waiting page does: so the page listens while
// someone has just used it, and always once a pad has played on it.
'use strict';

const kStickRange = 32767;
// The controls in the order the program's side takes them as bits: left,
// right, up, down (the d-pad), A, B, the left and the right shoulder.
const kControlButtons = [14, 15, 12, 13, 0, 1, 4, 5];

let padsPolled = false;
const padReadings = new Map();

function pollPads() {
  const pads = [...navigator.getGamepads()].filter(pad => pad && pad.connected);
  const seen = new Set();
  for (const pad of running ? pads : []) {
    seen.add(pad.index);
    const controls = kControlButtons.reduce(
        (bits, button, bit) => bits | (pad.buttons[button] && pad.buttons[button].pressed ? 1 << bit : 0), 0);
    const x = Math.round((pad.axes[0] || 0) * kStickRange), y = Math.round((pad.axes[1] || 0) * kStickRange);
    const reading = `${x} ${y} ${controls}`;
    if (padReadings.get(pad.index) === reading) continue;
    padReadings.set(pad.index, reading);
    Module._web_pad(pad.index, x, y, controls);
  }
  // A pad that went lets go of everything.
  for (const index of [...padReadings.keys()]) {
    if (seen.has(index)) continue;
    padReadings.delete(index);
    Module._web_pad(index, 0, 0, 0);
  }
  padsPolled = pads.length > 0;
  if (padsPolled) requestAnimationFrame(pollPads);
}

Module.onPadKey = (code, down) => (down ? holdKey(code, keyOfCode(code)) : releaseKey(code));

// Once a pad has played on this page, the page listens for pads always.
let padPlayed = (() => {
  try {
    return localStorage.getItem('gamepad-played') === '1';
  } catch {
    return false;  // a browser that keeps nothing
  }
})();

function padConnected() {
  padPlayed = true;
  try {
    localStorage.setItem('gamepad-played', '1');
  } catch {}
  if (!padsPolled) {
    padsPolled = true;
    requestAnimationFrame(pollPads);
  }
}

// How long after the last sign of someone at the page (a key, the mouse, a
// touch, the page shown or given the focus) a pad's first button is heard.
const kPadWatchMs = 20000;
let lastSignOfSomeone = 0;
let padWatchTimer = 0;

function endPadWatch() {
  padWatchTimer = 0;
  if (padsPolled || padPlayed) return;
  const quietMs = performance.now() - lastSignOfSomeone;
  if (quietMs < kPadWatchMs) {
    padWatchTimer = setTimeout(endPadWatch, kPadWatchMs - quietMs);
  } else {
    removeEventListener('gamepadconnected', padConnected);
  }
}

function watchForPads() {
  lastSignOfSomeone = performance.now();
  addEventListener('gamepadconnected', padConnected);  // once, however often added
  if (!padWatchTimer && !padPlayed) padWatchTimer = setTimeout(endPadWatch, kPadWatchMs);
}

for (const sign of ['keydown', 'pointerdown', 'pointermove', 'wheel', 'touchstart', 'focus']) {
  addEventListener(sign, watchForPads, {capture: true, passive: true});
}
document.addEventListener('visibilitychange', () => {
  if (!document.hidden) watchForPads();
});
watchForPads();
