// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Pop-up windows with a drop shadow. Opening saves the cells under the window
// and its shadow and the cursor; closing the top window puts them back.
#include <cstdint>

namespace kalmo {

extern uint8_t ShadowAttr;

void OpenWindow(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t shadowWidth,
                uint8_t shadowHeight, uint8_t attr);
void CloseWindow();
// Drops every window record without touching the screen: the program's
// start-up, also after an earlier start in the same process (a test stopped
// inside a menu) left windows open.
void ResetWindowStack();

}  // namespace kalmo
