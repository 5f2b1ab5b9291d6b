// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the browser's key events become PC BIOS keystrokes. Kept free of
// emscripten so that the table can be checked natively: keys by their place
// on the keyboard (KeyboardEvent.code) through the platform's BIOS
// translation, text by what the key typed (KeyboardEvent.key), so that a
// German layout types its umlauts and its Z where it prints them.
#include <optional>
#include <string_view>

#include "platform/pc/keystroke.h"

namespace pc::web {

// The US-layout position of a KeyboardEvent.code ("KeyA", "ArrowUp",
// "NumpadEnter", ...); nothing for codes the PC keyboard does not have.
std::optional<KeyPosition> KeyPositionForCode(std::string_view code);
// The KeyboardEvent.code of a position, for keys that come from elsewhere (a
// gamepad); empty for none.
std::string_view CodeForKeyPosition(KeyPosition position);

struct KeyEvent {
    std::string_view code;  // KeyboardEvent.code
    std::string_view key;   // KeyboardEvent.key, UTF-8
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
    // The program acts on this key with Ctrl or Alt as well (catview's
    // letters, the name entry's Ctrl+U), so the browser's shortcut on it
    // gives way where the browser lets it.
    bool programKey = false;
};

struct KeyDecision {
    std::optional<Keystroke> keystroke;  // what the program gets, if anything
    // True when the browser must not act on the key as well: typed text and
    // the program's keys (F1-F10, arrows, Tab, Backspace, Esc, ...); false for
    // the browser's own shortcuts (Ctrl or Alt with a key the program does not
    // use, F11, F12, Meta).
    bool keepFromBrowser = false;
};

KeyDecision DecideKey(const KeyEvent& event);

}  // namespace pc::web
