// SPDX-License-Identifier: GPL-2.0-or-later
// Keys that do not come from the keyboard (the keys on screen, a gamepad,
// the typing field) reach the program as the keyboard's own would: as key
// events of the page, held keys repeating at the PC keyboard's rate.
'use strict';

// The PC keyboard's typematic repeat: half a second, then 10.9 a second.
const kRepeatDelayMs = 500;
const kRepeatIntervalMs = 1000 / 10.9;

// code: KeyboardEvent.code; key: KeyboardEvent.key.
function pressKey(code, key) {
  document.dispatchEvent(new KeyboardEvent('keydown', {code, key, bubbles: true, cancelable: true}));
}

const heldKeys = new Map();

function holdKey(code, key) {
  if (heldKeys.has(code)) return;
  pressKey(code, key);
  const held = {timer: 0};
  held.timer = setTimeout(function repeat() {
    pressKey(code, key);
    held.timer = setTimeout(repeat, kRepeatIntervalMs);
  }, kRepeatDelayMs);
  heldKeys.set(code, held);
}

function releaseKey(code) {
  const held = heldKeys.get(code);
  if (!held) return;
  clearTimeout(held.timer);
  heldKeys.delete(code);
}

function releaseAllKeys() {
  for (const code of [...heldKeys.keys()]) releaseKey(code);
}

// The key a code types without Shift, for the letters and keys on screen.
function keyOfCode(code) {
  if (code.startsWith('Key')) return code.slice(3).toLowerCase();
  if (code.startsWith('Digit')) return code.slice(5);
  return {Space: ' '}[code] || code;
}
