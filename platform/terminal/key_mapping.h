// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How terminal input becomes PC BIOS keystrokes. Kept free of ncurses so the
// tables can be checked on their own; the terminal front end feeds in what
// ncurses reports: typed characters, its names for the keys it knows from the
// terminal description, and the escape sequences registered below.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/pc/keystroke.h"

namespace pc::terminal {

// A typed character: control characters as the PC keys that give them (Enter,
// Backspace for both 8 and 127, Tab, Ctrl+letters, Ctrl+Space for NUL), ASCII
// with its US scan code, other text as its code page 437 character. Nothing
// for characters the PC cannot type.
std::optional<Keystroke> KeystrokeForTypedChar(char32_t character);

// A character that came right after Esc, the way terminals send Alt+key:
// letters, digits, Space and Backspace (8 or 127); for anything else the Esc
// and the character count as two keys.
std::optional<Keystroke> KeystrokeForAltChar(char32_t character);

// A key that ncurses decoded from the terminal description, by the name
// keyname() gives it ("KEY_UP", "KEY_F(3)", "KEY_BACKSPACE", ...).
std::optional<Keystroke> KeystrokeForKeyName(std::string_view name);

// Escape sequences that xterm-like terminals and tmux send for keys the
// terminal descriptions often leave out or disagree on: modified function
// and cursor keys, both cursor-key modes, the keypad in application mode.
struct KeySequence {
    std::string sequence;
    Keystroke key;
};
std::span<const KeySequence> KeySequences();

}  // namespace pc::terminal
