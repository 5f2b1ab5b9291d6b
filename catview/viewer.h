// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The viewer: start-up, page drawing, the key loop, marker jumps, the menu
// program and the exit. Its view state lives for the whole run.
#include <cstdint>

#include "catview/viewer_screen.h"

namespace catview {

struct ViewState {
    ScreenGeometry screen;
    uint16_t topLine;       // the document line shown in row 1
    uint8_t hScroll;        // a multiple of 8 from 0 to 176
    int selectedEntry;      // of the contents list, kept between its visits
    LineBuffer lineBuffer;  // every line shown is decoded here
};

ViewState& View();

// The top line of the last full page; negative for a document shorter
// than a page.
int LastTop();

void DrawPage();
// Title, blank status row, page.
void FullRedraw();
// 80 blanks in frameAttr from the cursor (normally the status row's start).
void BlankStatusRow();
// The status row taken over by a command (the search prompt, the writing
// sign): as many copies of the character as the status text is long, from
// the cursor on, in the attributes already there.
void MarkStatusRow(uint8_t character);
void Beep();

// The program: shows the loaded document until Esc ends it with code 36.
void RunCatview();

}  // namespace catview
