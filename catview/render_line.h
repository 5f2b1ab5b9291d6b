// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Decoding a stored line into screen cells. The current attribute carries
// over from one rendered line to the next, whatever lines those are.
#include <array>
#include <cstddef>
#include <cstdint>

namespace catview {

struct Cell {
    uint8_t character;
    uint8_t attribute;
};

constexpr size_t kLineCells = 256;
using LineBuffer = std::array<Cell, kLineCells>;

constexpr uint8_t kStartAttribute = 0x70;

// The attribute the next rendered line starts with.
uint8_t CurrentAttribute();
void SetCurrentAttribute(uint8_t attribute);
// While on (the contents list), attribute escapes are read but do nothing.
void SetContentsMode(bool on);

// Fills all 256 cells from line `lineNumber` stored at `position` and returns
// the position of the next line. A line at or beyond lineCount is blank in
// the current attribute and nothing is read.
size_t RenderLine(uint32_t lineNumber, size_t position, LineBuffer& cells);

}  // namespace catview
