// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One-row text field editor: the text can be longer than the field, which then
// shows a window onto it that follows the cursor.
#include <bitset>
#include <cstdint>

#include "support/text.h"
#include "toolkit/keyboard.h"

namespace kalmo {

// The keys that end editing: one-character KeyCodes by their character,
// extended KeyCodes by their scan code.
struct EndKeys {
    std::bitset<256> characters;
    std::bitset<256> scanCodes;
};

// Insert (true) or overwrite typing; flipped by Ins and kept from one call to
// the next. Insert shows the underline cursor, overwrite the block cursor.
extern bool InsertMode;

// Edits `text` in the field of `width` cells at columns x + 1 .. x + width of
// row y, with markers at x and x + width + 1, until a key of `endKeys` comes,
// and returns that key. maxLength 0 means width; pos 0 starts after the end of
// the text. With replaceFirst the first typed character replaces the offered
// text. On return `text` has no trailing NULs or blanks and `pos` is the last
// cursor position; the cursor is hidden and both markers are blank.
KeyCode EditLine(uint8_t x, uint8_t y, uint8_t attr, uint8_t width, bool replaceFirst,
                 uint8_t maxLength, Text& text, uint8_t& pos, EndKeys endKeys);

}  // namespace kalmo
