// SPDX-License-Identifier: GPL-2.0-or-later
// Gamepads through the browser's Gamepad API, in its standard layout: in
// kalmo each pad plays one player's keys as shipped (left and right on the
// d-pad and the left stick, A rotates, B drops; Start is Enter, Back is Esc,
// and the first pad's d-pad up and down serve the menus); in catview a pad
// scrolls (up and down, the shoulder buttons a page) and Back or B is Esc.
// The page looks at the pads only while one is connected.
'use strict';

const kPlayerKeys = [
  {left: 'ArrowLeft', right: 'ArrowRight', rotate: 'ArrowUp', drop: 'ArrowDown'},
  {left: 'KeyA', right: 'KeyD', rotate: 'KeyW', drop: 'KeyS'},
  {left: 'KeyJ', right: 'KeyL', rotate: 'KeyI', drop: 'KeyK'},
  {left: 'KeyF', right: 'KeyH', rotate: 'KeyT', drop: 'KeyG'},
];
const kStickDeadZone = 0.5;

// The codes that pad number `index` holds down now.
function padKeys(program, index, pad) {
  const pressed = number => Boolean(pad.buttons[number] && pad.buttons[number].pressed);
  const x = pad.axes[0] || 0, y = pad.axes[1] || 0;
  const up = pressed(12) || y < -kStickDeadZone, down = pressed(13) || y > kStickDeadZone;
  const left = pressed(14) || x < -kStickDeadZone, right = pressed(15) || x > kStickDeadZone;
  const held = [];
  const hold = (on, code) => on && held.push(code);
  if (program === 'catview') {
    hold(up, 'ArrowUp'), hold(down, 'ArrowDown'), hold(left, 'ArrowLeft'), hold(right, 'ArrowRight');
    hold(pressed(4), 'PageUp'), hold(pressed(5), 'PageDown'), hold(pressed(0), 'Enter');
    hold(pressed(1) || pressed(8), 'Escape');
    return held;
  }
  const player = kPlayerKeys[index];
  if (!player) return held;
  hold(left, player.left), hold(right, player.right);
  hold(pressed(0), player.rotate), hold(pressed(1), player.drop);
  if (index === 0) hold(up, 'ArrowUp'), hold(down, 'ArrowDown');
  hold(pressed(9), 'Enter'), hold(pressed(8), 'Escape');
  return held;
}

let padHeld = new Set();
let padsPolled = false;

function pollPads() {
  const pads = [...navigator.getGamepads()].filter(pad => pad && pad.connected);
  const now = new Set(pads.flatMap(pad => padKeys(pageName, pad.index, pad)));
  for (const code of padHeld) if (!now.has(code)) releaseKey(code);
  for (const code of now) if (!padHeld.has(code)) holdKey(code, keyOfCode(code));
  padHeld = now;
  padsPolled = pads.length > 0;
  if (padsPolled) requestAnimationFrame(pollPads);
}

addEventListener('gamepadconnected', () => {
  if (!padsPolled) {
    padsPolled = true;
    requestAnimationFrame(pollPads);
  }
});
