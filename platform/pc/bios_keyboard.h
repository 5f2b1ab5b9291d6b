// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Keyboard BIOS services (interrupt 16h). Keystrokes are words: the scan code
// in the high byte, the character in the low byte (0 for keys without one),
// held in the BIOS buffer of the data area (15 keystrokes at most) as the
// enhanced keyboard's interrupt stores them.
#include <cstdint>
#include <optional>

namespace pc {

// 01h: the next keystroke without removing it, if one waits, as 00h would
// give it; keystrokes that 00h drops are taken out of the buffer on the way.
// When none waits, the machine idles first (the front end blocks until input
// or the next tick), unless the program has just waited for a tick or a key.
std::optional<uint16_t> BiosPeekKey();
// 00h: takes the next keystroke, waiting for one, as the older keyboard had
// it: the grey keys with the keypad's codes, and the combinations it had no
// code for (F11, F12, Ctrl+Up, Alt+Backspace, ...) dropped.
uint16_t BiosReadKey();
// 10h: the extended read: every keystroke, the grey keys with character E0h.
uint16_t BiosReadKeyExtended();

// For front ends (the keyboard interrupt): appends a keystroke; false when the
// buffer is full and the key is lost.
bool BiosPushKey(uint8_t scanCode, uint8_t character);
bool BiosKeyBufferFull();
bool BiosKeyBufferEmpty();
// Empties the buffer (used by the DOS flush).
void BiosClearKeyBuffer();

}  // namespace pc
