#pragma once
// PC BIOS keystrokes with US-layout scan codes, as both front ends produce them
// and tests script them.
#include <cstdint>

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

// The keystroke of a typed code page 437 character: ASCII gets its US-layout
// scan code; other characters (umlauts typed through the host) come with scan
// code 0, like Alt+keypad input.
Keystroke KeystrokeForChar(uint8_t character);
// Ctrl+letter: characters 1..26 with the letter's scan code.
Keystroke CtrlKey(char letter);
// Alt+letter or digit: character 0 and the scan code BIOS gives for it.
Keystroke AltKey(char letterOrDigit);
// Function keys 1..10 plain and with Shift, Ctrl, Alt; 11 and 12 plain.
Keystroke FunctionKey(int n);
Keystroke ShiftFunctionKey(int n);
Keystroke CtrlFunctionKey(int n);
Keystroke AltFunctionKey(int n);

}  // namespace pc
