// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/viewer_screen.h"

#include <algorithm>

#include "platform/pc/bios_video.h"
#include "platform/pc/machine.h"

namespace catview {
namespace {

// Reads the text screen's layout from the BIOS data area and writes characters with their
// attributes straight into video memory. The geometry is read once by the caller and handed to
// both writers, which turn row and column into a running cell number that CellAt maps to an
// address. Each writer guards its own range, since CellAt checks nothing.
constexpr uint8_t kColourCrtPortLow = 0xD4;

// A cell takes two bytes, the character and then its attribute: with 80 columns, row 2 and column
// 5 are cell 165 at offset 330.
uint8_t* CellAt(const ScreenGeometry& screen, uint32_t cell) {
    return pc::Far(screen.videoSegment, static_cast<uint16_t>(cell * 2));
}

}  // namespace

ScreenGeometry ReadScreenGeometry() {
    const uint8_t lastRow = pc::PeekByte(pc::kBiosDataSegment, pc::bda::kRowsMinusOne);
    const uint8_t crtPortLow = pc::PeekByte(pc::kBiosDataSegment, pc::bda::kCrtPort);
    // With lastRow 24 there are 23 text rows and a step of 22, so one line of the old page stays
    // in view.
    return ScreenGeometry{
        lastRow, lastRow - 2, pc::PeekWord(pc::kBiosDataSegment, pc::bda::kColumns),
        crtPortLow == kColourCrtPortLow ? pc::kColourVideoSegment : pc::kMonoVideoSegment};
}

void ShowCells(const ScreenGeometry& screen, uint8_t row, const LineBuffer& cells,
               uint8_t hScroll) {
    // The inner minimum keeps the unsigned subtraction from wrapping when the scroll column lies
    // beyond the buffer.
    const size_t count =
        std::min<size_t>(screen.columns, kLineCells - std::min<size_t>(hScroll, kLineCells));
    const uint32_t first = static_cast<uint32_t>(row) * screen.columns;
    // A row that would pass the end of the video segment is left out whole, not cut short.
    if ((first + count) * 2 > pc::kVideoSegmentSize) return;
    for (size_t i = 0; i < count; ++i) {
        uint8_t* cell = CellAt(screen, first + static_cast<uint32_t>(i));
        cell[0] = cells[hScroll + i].character;
        cell[1] = cells[hScroll + i].attribute;
    }
}

void FillFromCursor(const ScreenGeometry& screen, uint8_t character,
                    std::optional<uint8_t> attribute, uint16_t count) {
    const pc::CursorState cursor = pc::BiosGetCursor(0);
    // For 25 rows of 80 columns this is 2000. A fill longer than its row runs on into the next one
    // and ends at this cell.
    const uint32_t screenCells = static_cast<uint32_t>(screen.lastRow + 1) * screen.columns;
    uint32_t cell = static_cast<uint32_t>(cursor.row) * screen.columns + cursor.column;
    for (uint16_t i = 0; i < count && cell < screenCells; ++i, ++cell) {
        uint8_t* at = CellAt(screen, cell);
        at[0] = character;
        if (attribute) at[1] = *attribute;
    }
}

}  // namespace catview
