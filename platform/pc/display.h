// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the machine shows: the one description every front end reads, so that
// none of them reaches into the BIOS data area or video memory on its own.
#include <cstddef>
#include <cstdint>

namespace pc {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
constexpr size_t kScreenBytes = kScreenColumns * kScreenRows * 2;

struct Display {
    uint8_t cells[kScreenBytes];  // character, attribute, row by row
    bool monochrome;              // mode 7: the monochrome adapter's attribute rules
    bool blinkEnabled;            // attribute bit 7 blinks; otherwise a bright background
    uint8_t border;               // border (overscan) colour, 0..15
    int cursorColumn;             // 0-based, of the shown page
    int cursorRow;
    uint8_t cursorStart;  // scan lines of the cursor shape, bit 5 of the start cleared
    uint8_t cursorEnd;
    bool cursorHidden;  // hidden by the shape's bit 5, or placed off the screen
    bool operator==(const Display& other) const;
};

// Reads the shown page, the mode, the blink switch, the border and the cursor
// of the active page.
void CaptureDisplay(Display& display);

}  // namespace pc
