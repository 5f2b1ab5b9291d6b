// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/video.h"

#include "platform/pc/bios_video.h"
#include "platform/pc/machine.h"
#include "support/text.h"

namespace kalmo {

// Reads and writes text cells straight in video memory, two bytes each: the character, then its
// attribute. VideoInit sets the segment, page offset and column count that CellAddress uses to
// turn a column and row into a pointer, so it has to run before the drawing functions. These take
// the address of their first cell and step on from there, which is why a long text runs into the
// next row. The rectangle functions ask for a new address on each row instead.
uint16_t VideoSegment = 0;
uint16_t VideoOffset = 0;
uint8_t ScreenColumns = 80;

namespace {

constexpr size_t kMaxWrite = 80;
constexpr size_t kMaxLabel = 160;

}  // namespace

void VideoInit() {
    VideoSegment = pc::PeekByte(pc::kBiosDataSegment, pc::bda::kVideoMode) == pc::kMonoTextMode
                       ? pc::kMonoVideoSegment
                       : pc::kColourVideoSegment;
    ScreenColumns = pc::PeekByte(pc::kBiosDataSegment, pc::bda::kColumns);
    pc::BiosSelectPage(0);
    VideoOffset = 0;
}

uint8_t* CellAddress(uint8_t x, uint8_t y) {
    // Cell (4, 6) on an 80-column page at offset 0 lies at (5 * 80 + 3) * 2 = 806.
    const auto offset =
        static_cast<uint16_t>(VideoOffset + ((y - 1) * ScreenColumns + (x - 1)) * 2);
    return pc::Far(VideoSegment, offset);
}

uint8_t ReadScreenChar(uint8_t x, uint8_t y) { return CellAddress(x, y)[0]; }

void PutCell(uint8_t x, uint8_t y, uint8_t attr, uint8_t ch) {
    uint8_t* cell = CellAddress(x, y);
    cell[0] = ch;
    cell[1] = attr;
}

void WriteText(uint8_t x, uint8_t y, uint8_t attr, std::string_view s) {
    if (s.empty()) return;
    uint8_t* cell = CellAddress(x, y);
    for (char c : s.substr(0, kMaxWrite)) {
        *cell++ = static_cast<uint8_t>(c);
        *cell++ = attr;
    }
}

void WriteChars(uint8_t x, uint8_t y, std::string_view s) {
    if (s.empty()) return;
    uint8_t* cell = CellAddress(x, y);
    for (char c : s.substr(0, kMaxWrite)) {
        *cell = static_cast<uint8_t>(c);
        // Steps over the attribute byte, which keeps its value.
        cell += 2;
    }
}

void WriteHotkeyLabel(uint8_t x, uint8_t y, uint8_t attr, uint8_t hotAttr, std::string_view label) {
    // The cut comes before the carets are taken out, so they count towards the limit and a label
    // with hotkeys fills fewer cells.
    label = label.substr(0, kMaxLabel);
    if (label.empty()) return;
    uint8_t* cell = CellAddress(x, y);
    for (size_t i = 0; i < label.size(); ++i) {
        uint8_t cellAttr = attr;
        // The caret itself takes no cell. In "^^x" the first caret makes the second one the
        // hotkey; a caret at the very end has nothing to mark and is drawn as it is.
        if (label[i] == '^' && i + 1 < label.size()) {
            ++i;
            cellAttr = hotAttr;
        }
        *cell++ = static_cast<uint8_t>(label[i]);
        *cell++ = cellAttr;
    }
}

void SetAttributes(uint8_t x, uint8_t y, uint8_t attr, uint8_t count) {
    if (count == 0) return;
    uint8_t* cell = CellAddress(x, y);
    for (int i = 0; i < count; ++i, cell += 2) cell[1] = attr;
}

void SaveRect(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t* buffer) {
    const auto rowBytes = static_cast<uint16_t>((x2 - x1 + 1) * 2);
    // An int row lets the loop end even for y2 = 255, where a uint8_t would wrap to 0.
    for (int row = y1; row <= y2; ++row, buffer += rowBytes)
        MoveBytes(CellAddress(x1, static_cast<uint8_t>(row)), buffer, rowBytes);
}

void RestoreRect(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const uint8_t* buffer) {
    const auto rowBytes = static_cast<uint16_t>((x2 - x1 + 1) * 2);
    for (int row = y1; row <= y2; ++row, buffer += rowBytes)
        MoveBytes(buffer, CellAddress(x1, static_cast<uint8_t>(row)), rowBytes);
}

}  // namespace kalmo
