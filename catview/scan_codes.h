// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The viewer knows its keys by scan code alone, so letters act with or
// without Shift, Ctrl or Alt, and the keypad keys like the grey ones.
#include <cstdint>

namespace catview::scan {

constexpr uint8_t Esc = 0x01, Up = 0x48, Down = 0x50, PgUp = 0x49, PgDn = 0x51, Home = 0x47,
                  End = 0x4F, Left = 0x4B, Right = 0x4D, F1 = 0x3B, F9 = 0x43, F10 = 0x44, I = 0x17,
                  M = 0x32, S = 0x1F, W = 0x11, Space = 0x39, D = 0x20, T = 0x14;

}  // namespace catview::scan
