// SPDX-License-Identifier: GPL-2.0-or-later
// Gamepads through the browser's Gamepad API, in its standard layout: the
// program's pad layouts (as the window's pads play them) decide which key
// each control presses; the page presses those keys as its keys on screen.
// It looks at the pads only while one is connected.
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

addEventListener('gamepadconnected', () => {
  if (!padsPolled) {
    padsPolled = true;
    requestAnimationFrame(pollPads);
  }
});
