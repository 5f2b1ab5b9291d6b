// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The hardware cursor and the few screen services that need the video BIOS.
#include <cstdint>

namespace kalmo {

void SetCursorPos(uint8_t x, uint8_t y);
void GetCursorPos(uint8_t& x, uint8_t& y);
void SetCursorShape(uint8_t start, uint8_t end);
void GetCursorShape(uint8_t& start, uint8_t& end);
void CursorNormal();
void CursorBlock();
void CursorOff();
// Attribute bit 7 selects a bright background instead of blinking.
void SetBrightBackground();
// Blanks columns x1..x2 of rows y1..y2 in attr.
void ClearArea(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t attr);
// Foreground and background exchanged.
uint8_t InverseAttribute(uint8_t a);

}  // namespace kalmo
