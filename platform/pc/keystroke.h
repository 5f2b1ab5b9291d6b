// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// PC BIOS keystrokes with US-layout scan codes, as the enhanced keyboard's
// interrupt puts them into the BIOS buffer (the read services translate them
// for the program). Every front end turns its own events into key positions
// (or typed characters) and lets this table make the keystroke, so that all
// of them agree with each other and with the PC.
#include <cstdint>
#include <optional>

namespace pc {

struct Keystroke {
    uint8_t scanCode;
    uint8_t character;
    bool operator==(const Keystroke&) const = default;
};

namespace keys {
constexpr Keystroke Esc{0x01, 27}, Enter{0x1C, 13}, Backspace{0x0E, 8}, Tab{0x0F, 9},
    Space{0x39, 32};
constexpr Keystroke Up{0x48, 0}, Down{0x50, 0}, Left{0x4B, 0}, Right{0x4D, 0}, Home{0x47, 0},
    End{0x4F, 0}, PgUp{0x49, 0}, PgDn{0x51, 0}, Ins{0x52, 0}, Del{0x53, 0};
}  // namespace keys

// A key by its place on the US keyboard: its set-1 scan code, and whether it
// is one of the enhanced keyboard's grey keys that share a scan code with the
// keypad (the grey cursor block, grey Enter and /, right Ctrl and Alt; the
// keyboard sends those with an E0h prefix).
struct KeyPosition {
    uint8_t scanCode;
    bool grey = false;
};

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool capsLock = false;
    bool numLock = false;
};

// What the BIOS keyboard interrupt makes of a key pressed with `modifiers`:
// Alt before Ctrl before Shift, as the BIOS decides; nothing for the shift
// keys themselves and for combinations the BIOS drops (Ctrl+1, Alt with a
// keypad digit, which starts a character code instead).
std::optional<Keystroke> KeystrokeForPosition(KeyPosition key, Modifiers modifiers);

// The keystroke of a typed code page 437 character: ASCII gets the US-layout
// key that types it; other characters (umlauts typed through the host) come
// with scan code 0, like Alt+keypad input.
Keystroke KeystrokeForChar(uint8_t character);
// Ctrl+letter: characters 1..26 with the letter's scan code.
Keystroke CtrlKey(char letter);
// Alt+letter or digit: character 0 and the scan code BIOS gives for it.
Keystroke AltKey(char letterOrDigit);
// Function keys 1..12, plain and with Shift, Ctrl, Alt.
Keystroke FunctionKey(int n);
Keystroke ShiftFunctionKey(int n);
Keystroke CtrlFunctionKey(int n);
Keystroke AltFunctionKey(int n);

}  // namespace pc
