// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Direct output into text video memory. Columns and rows count from 1; nothing
// is clipped or tested: callers keep their output on the screen.
#include <cstdint>
#include <string_view>

namespace kalmo {

extern uint16_t VideoSegment;
extern uint16_t VideoOffset;
extern uint8_t ScreenColumns;

// Finds the video memory (monochrome in mode 7, colour otherwise) and selects
// display page 0.
void VideoInit();

// The byte address of cell (x, y) in the video segment.
uint8_t* CellAddress(uint8_t x, uint8_t y);

uint8_t ReadScreenChar(uint8_t x, uint8_t y);
void PutCell(uint8_t x, uint8_t y, uint8_t attr, uint8_t ch);
// At most 80 characters; a text past the last column goes on in the next row.
void WriteText(uint8_t x, uint8_t y, uint8_t attr, std::string_view s);
// Like WriteText but keeps the attributes on the screen.
void WriteChars(uint8_t x, uint8_t y, std::string_view s);
// A caret marks the next character as the hotkey, drawn in hotAttr; at most
// 160 characters of the label are taken.
void WriteHotkeyLabel(uint8_t x, uint8_t y, uint8_t attr, uint8_t hotAttr, std::string_view label);
void SetAttributes(uint8_t x, uint8_t y, uint8_t attr, uint8_t count);
// Copy a rectangle to and from a caller's buffer of 2 bytes per cell, row by row.
void SaveRect(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t* buffer);
void RestoreRect(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const uint8_t* buffer);

}  // namespace kalmo
