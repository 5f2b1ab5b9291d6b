// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/key_events.h"

#include <gtest/gtest.h>

#include <optional>

namespace pc::web {
namespace {

// Keystrokes written as the BIOS word: scan code high, character low.
std::optional<Keystroke> Bios(uint16_t word) {
    return Keystroke{static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word & 0xFF)};
}

struct Case {
    KeyEvent event;
    std::optional<Keystroke> keystroke;
    bool kept;
};

TEST(KeyEvents, KeysByPositionTextByWhatItTyped) {
    const Case cases[] = {
        {{.code = "KeyA", .key = "a"}, Bios(0x1E61), true},
        {{.code = "KeyA", .key = "A", .shift = true}, Bios(0x1E41), true},
        // A German layout: Z where the US Y is, umlauts on the US punctuation.
        {{.code = "KeyY", .key = "z"}, Bios(0x2C7A), true},
        {{.code = "BracketLeft", .key = "\u00FC"}, Bios(0x0081), true},
        {{.code = "Quote", .key = "\u00C4", .shift = true}, Bios(0x008E), true},
        {{.code = "Digit2", .key = "\"", .shift = true}, Bios(0x2822), true},
        // AltGr (Ctrl and Alt) typing text; text the PC cannot type is dropped.
        {{.code = "KeyQ", .key = "@", .ctrl = true, .alt = true}, Bios(0x0340), true},
        {{.code = "KeyE", .key = "\u20AC", .ctrl = true, .alt = true}, std::nullopt, false},
        {{.code = "Space", .key = " "}, Bios(0x3920), true},
        {{.code = "Equal", .key = "Dead"}, std::nullopt, false},
        // The program's keys.
        {{.code = "Enter", .key = "Enter"}, Bios(0x1C0D), true},
        {{.code = "Escape", .key = "Escape"}, Bios(0x011B), true},
        {{.code = "Backspace", .key = "Backspace"}, Bios(0x0E08), true},
        {{.code = "Tab", .key = "Tab", .shift = true}, Bios(0x0F00), true},
        {{.code = "ArrowUp", .key = "ArrowUp"}, KeystrokeForPosition({0x48, true}, {}), true},
        {{.code = "F1", .key = "F1"}, Bios(0x3B00), true},
        {{.code = "F10", .key = "F10", .alt = true}, Bios(0x7100), true},
        {{.code = "PageDown", .key = "PageDown"}, KeystrokeForPosition({0x51, true}, {}), true},
        // The keypad: digits with Num Lock, cursor keys without.
        {{.code = "Numpad8", .key = "8"}, Bios(0x4838), true},
        {{.code = "Numpad8", .key = "ArrowUp"}, Bios(0x4800), true},
        {{.code = "NumpadEnter", .key = "Enter"}, KeystrokeForPosition({0x1C, true}, {}), true},
        // The browser's shortcuts reach the program but stay the browser's.
        {{.code = "KeyR", .key = "r", .ctrl = true}, Bios(0x1312), false},
        {{.code = "KeyX", .key = "x", .alt = true}, Bios(0x2D00), false},
        // Unless the program uses the key with Ctrl or Alt too (Ctrl+I,
        // Ctrl+M, Alt+T in catview).
        {{.code = "KeyI", .key = "i", .ctrl = true, .programKey = true}, Bios(0x1709), true},
        {{.code = "KeyT", .key = "t", .alt = true, .programKey = true}, Bios(0x1400), true},
        {{.code = "F11", .key = "F11"}, KeystrokeForPosition({0x57}, {}), false},
        {{.code = "F12", .key = "F12"}, KeystrokeForPosition({0x58}, {}), false},
        {{.code = "KeyC", .key = "c", .meta = true}, std::nullopt, false},
        // Keys that give the program nothing.
        {{.code = "ShiftLeft", .key = "Shift", .shift = true}, std::nullopt, false},
        {{.code = "MediaPlayPause", .key = "MediaPlayPause"}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const KeyDecision decision = DecideKey(c.event);
        EXPECT_EQ(c.keystroke, decision.keystroke) << c.event.code << " " << c.event.key;
        EXPECT_EQ(c.kept, decision.keepFromBrowser) << c.event.code << " " << c.event.key;
    }
}

TEST(KeyEvents, EveryPositionIsTheUsKeyboards) {
    // Rows of the US keyboard, left to right, against their scan codes.
    const struct {
        const char* code;
        KeyPosition position;
    } cases[] = {
        {"Escape", {0x01}},
        {"Digit1", {0x02}},
        {"Digit0", {0x0B}},
        {"KeyQ", {0x10}},
        {"KeyP", {0x19}},
        {"KeyA", {0x1E}},
        {"KeyL", {0x26}},
        {"Backquote", {0x29}},
        {"Backslash", {0x2B}},
        {"KeyZ", {0x2C}},
        {"KeyM", {0x32}},
        {"Slash", {0x35}},
        {"F1", {0x3B}},
        {"F10", {0x44}},
        {"F11", {0x57}},
        {"Numpad7", {0x47}},
        {"NumpadDecimal", {0x53}},
        {"IntlBackslash", {0x56}},
        {"Home", {0x47, true}},
        {"Delete", {0x53, true}},
        {"NumpadDivide", {0x35, true}},
        {"AltRight", {0x38, true}},
    };
    for (const auto& c : cases) {
        const auto position = KeyPositionForCode(c.code);
        ASSERT_TRUE(position) << c.code;
        EXPECT_EQ(c.position.scanCode, position->scanCode) << c.code;
        EXPECT_EQ(c.position.grey, position->grey) << c.code;
    }
    // And back, as a gamepad's keys go to the page.
    for (const auto& c : cases) EXPECT_EQ(c.code, CodeForKeyPosition(c.position));
    EXPECT_EQ("", CodeForKeyPosition({0x7F}));
    EXPECT_FALSE(KeyPositionForCode("Fn"));
    EXPECT_FALSE(KeyPositionForCode(""));
}

}  // namespace
}  // namespace pc::web
