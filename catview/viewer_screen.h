// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The viewer's screen: its geometry as the BIOS data area gives it, and the
// direct video writes of the page rows and the status row.
#include <cstdint>
#include <optional>

#include "catview/render_line.h"

namespace catview {

struct ScreenGeometry {
    uint8_t lastRow;        // the status row
    int pageStep;           // lines moved by PgUp and PgDn
    uint16_t columns;       // cells copied to each row
    uint16_t videoSegment;  // B800h on a colour adapter, B000h otherwise
};

ScreenGeometry ReadScreenGeometry();

// Copies `columns` cells of the line buffer from cell `hScroll` on into row
// `row` of video memory (fewer when the buffer ends first).
void ShowCells(const ScreenGeometry& screen, uint8_t row, const LineBuffer& cells, uint8_t hScroll);

// Writes `count` copies of the character from the cursor on, without moving
// it, in `attribute` or keeping the attributes on the screen; it stops at
// the end of the screen and never scrolls.
void FillFromCursor(const ScreenGeometry& screen, uint8_t character,
                    std::optional<uint8_t> attribute, uint16_t count);

}  // namespace catview
