// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Video BIOS services (interrupt 10h) of the stand-in. The cursor and the page
// live in the BIOS data area, as on a PC; text goes to the video memory of the
// current mode.
#include <cstdint>
#include <string_view>

namespace pc {

// 01h: cursor shape; a start line with bit 5 set hides the cursor.
void BiosSetCursorShape(uint8_t startLine, uint8_t endLine);
// 02h and 03h: cursor position (0-based row and column) of a display page.
void BiosSetCursorPos(uint8_t page, uint8_t row, uint8_t column);
struct CursorState {
    uint8_t row, column, startLine, endLine;
};
CursorState BiosGetCursor(uint8_t page);
// 05h: the display page shown.
void BiosSelectPage(uint8_t page);
// 06h: scroll a window up by `lines` rows, blanking the rows that come in with
// `attr`; 0 lines blanks the whole window.
void BiosScrollUp(uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
                  uint8_t right);
// 0Eh: teletype output at the cursor of the active page. Character 7 beeps,
// 8, 10 and 13 move the cursor; everything else is written and advances it,
// scrolling the screen up at its end.
void BiosTeletype(uint8_t ch);
// 1003h: BL = 0 gives bright backgrounds, BL = 1 blinking.
void BiosSetBlink(bool blinkOn);
// 0Bh (BH = 0): the border (overscan) colour.
void BiosSetBorder(uint8_t colour);
// 13h with AL = 0: write a string in one attribute at (row, column) of a page;
// control characters act as in teletype output; the cursor is not moved.
void BiosWriteString(uint8_t page, uint8_t row, uint8_t column, uint8_t attr,
                     std::string_view text);

}  // namespace pc
