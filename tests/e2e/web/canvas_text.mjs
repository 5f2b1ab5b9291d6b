// SPDX-License-Identifier: GPL-2.0-or-later
// The text a page shows, read back from its canvas with the font it draws
// with: each 9 x 16 cell is matched against the glyphs, in two colours, so
// a test can wait for a screen whose well or clock it cannot predict.
import { readFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';

const kColumns = 80, kRows = 25, kCellWidth = 9, kCellHeight = 16, kBorder = 8;
const kFrameWidth = kColumns * kCellWidth + 2 * kBorder;

// 256 glyphs of 16 rows (one byte each, leftmost pixel in bit 7) from a
// PSF file of version 1 or 2, compressed or not.
export function loadGlyphs(path) {
  let bytes = readFileSync(path);
  if (bytes[0] === 0x1f && bytes[1] === 0x8b) bytes = gunzipSync(bytes);
  let start, size;
  if (bytes[0] === 0x36 && bytes[1] === 0x04) {
    start = 4;
    size = bytes[3];
  } else if (bytes.readUInt32LE(0) === 0x864ab572) {
    start = bytes.readUInt32LE(8);
    size = bytes.readUInt32LE(20);
  } else {
    throw new Error(`${path}: no PSF font`);
  }
  if (size !== kCellHeight) throw new Error(`${path}: glyphs of ${size} bytes`);
  return Array.from({length: 256}, (_, g) => bytes.subarray(start + g * size, start + (g + 1) * size));
}

// Printable ASCII is tried first, so that a cell of one colour is a blank.
const kOrder = [...Array(256).keys()].sort((a, b) => (a < 32 || a > 126) - (b < 32 || b > 126) || a - b);

function matches(glyph, cell) {
  let lit = -1, unlit = -1;
  for (let y = 0; y < kCellHeight; ++y) {
    for (let x = 0; x < 8; ++x) {
      const colour = cell[y * 8 + x];
      if (glyph[y] & (0x80 >> x)) {
        if (lit < 0) lit = colour;
        else if (colour !== lit) return false;
      } else {
        if (unlit < 0) unlit = colour;
        else if (colour !== unlit) return false;
      }
    }
  }
  return lit !== unlit;
}

// The 25 rows of `rgba` (the canvas's pixels) as text; '?' where no glyph fits.
export function screenText(rgba, glyphs) {
  const pixels = new Uint32Array(rgba.buffer, rgba.byteOffset, rgba.byteLength / 4);
  const rows = [];
  const cell = new Uint32Array(8 * kCellHeight);
  for (let row = 0; row < kRows; ++row) {
    let text = '';
    for (let column = 0; column < kColumns; ++column) {
      const left = kBorder + column * kCellWidth, top = kBorder + row * kCellHeight;
      for (let y = 0; y < kCellHeight; ++y) {
        for (let x = 0; x < 8; ++x) cell[y * 8 + x] = pixels[(top + y) * kFrameWidth + left + x];
      }
      if (cell.every(colour => colour === cell[0])) {
        text += ' ';
        continue;
      }
      const found = kOrder.find(g => matches(glyphs[g], cell));
      text += found === undefined ? '?' : String.fromCharCode(found);
    }
    rows.push(text);
  }
  return rows;
}
