// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How terminal input becomes PC BIOS keystrokes: typed characters, the keys
// the terminal description names, and the escape sequences below. Kept free
// of the terminal library so that the tables can be checked on their own.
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

// A key whose sequence the terminal description gives, by its capability
// name ("kcuu1", "kf3", "kbs", ...).
struct DescribedKey {
    const char* capability;
    Keystroke key;
};
std::span<const DescribedKey> DescribedKeys();

// Escape sequences that xterm-like terminals and tmux send for keys the
// terminal descriptions often leave out or disagree on: modified function
// and cursor keys, both cursor-key modes, the keypad in application mode.
struct KeySequence {
    std::string sequence;
    Keystroke key;
};
std::span<const KeySequence> KeySequences();

}  // namespace pc::terminal
