// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/keystroke.h"

#include <gtest/gtest.h>

#include <optional>

namespace pc {
namespace {

// Keystrokes written as the BIOS word: scan code high, character low.
std::optional<Keystroke> Bios(uint16_t word) {
    return Keystroke{static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word & 0xFF)};
}

constexpr Modifiers kNone{}, kShift{.shift = true}, kCtrl{.ctrl = true}, kAlt{.alt = true},
    kCaps{.capsLock = true}, kNum{.numLock = true};

TEST(Keystroke, KeyPositionsWithModifiersAsTheBiosTranslatesThem) {
    const struct {
        KeyPosition key;
        Modifiers modifiers;
        std::optional<Keystroke> expected;
    } cases[] = {
        // Letters: Shift and Caps Lock cancel out; Ctrl gives 1..26, Alt character 0.
        {{0x1E}, kNone, Bios(0x1E61)},
        {{0x1E}, kShift, Bios(0x1E41)},
        {{0x1E}, kCaps, Bios(0x1E41)},
        {{0x1E}, {.shift = true, .capsLock = true}, Bios(0x1E61)},
        {{0x17}, kCtrl, Bios(0x1709)},  // Ctrl+I is its own key, not Tab
        {{0x32}, kCtrl, Bios(0x320D)},  // Ctrl+M, not Enter
        {{0x2D}, kAlt, Bios(0x2D00)},
        {{0x2D}, {.ctrl = true, .alt = true}, Bios(0x2D00)},  // Alt decides first
        // Digits and punctuation: Caps Lock leaves them alone.
        {{0x02}, kNone, Bios(0x0231)},
        {{0x02}, kShift, Bios(0x0221)},
        {{0x02}, kCaps, Bios(0x0231)},
        {{0x02}, kCtrl, std::nullopt},
        {{0x03}, kCtrl, Bios(0x0300)},
        {{0x02}, kAlt, Bios(0x7800)},
        {{0x0B}, kAlt, Bios(0x8100)},
        {{0x0C}, kAlt, Bios(0x8200)},
        {{0x28}, kShift, Bios(0x2822)},
        {{0x35}, kShift, Bios(0x353F)},
        // Esc, Enter, Tab, Backspace, Space.
        {{0x01}, kNone, Bios(0x011B)},
        {{0x01}, kAlt, Bios(0x01F0)},
        {{0x1C}, kNone, Bios(0x1C0D)},
        {{0x1C}, kCtrl, Bios(0x1C0A)},
        {{0x0F}, kNone, Bios(0x0F09)},
        {{0x0F}, kShift, Bios(0x0F00)},
        {{0x0F}, kCtrl, Bios(0x9400)},
        {{0x0E}, kNone, Bios(0x0E08)},
        {{0x0E}, kCtrl, Bios(0x0E7F)},
        // What the older keyboard lacked, marked F0h where its scan code was there.
        {{0x0E}, kAlt, Bios(0x0EF0)},
        {{0x1C}, kAlt, Bios(0x1CF0)},
        {{0x2B}, kAlt, Bios(0x2BF0)},
        {{0x4C}, kNone, Bios(0x4CF0)},
        {{0x39}, kShift, Bios(0x3920)},
        // Function keys.
        {{0x3B}, kNone, Bios(0x3B00)},
        {{0x44}, kShift, Bios(0x5D00)},
        {{0x44}, kCtrl, Bios(0x6700)},
        {{0x44}, kAlt, Bios(0x7100)},
        {{0x57}, kNone, Bios(0x8500)},
        {{0x58}, kAlt, Bios(0x8C00)},
        // Grey keys, marked E0h: Shift changes nothing, Ctrl and Alt have codes of their own.
        {{0x48, true}, kNone, Bios(0x48E0)},
        {{0x48, true}, kShift, Bios(0x48E0)},
        {{0x48, true}, kNum, Bios(0x48E0)},
        {{0x48, true}, kCtrl, Bios(0x8DE0)},
        {{0x48, true}, kAlt, Bios(0x9800)},
        {{0x53, true}, kAlt, Bios(0xA300)},
        {{0x49, true}, kCtrl, Bios(0x84E0)},
        {{0x1C, true}, kAlt, Bios(0xA600)},
        {{0x35, true}, kShift, Bios(0xE02F)},
        {{0x35, true}, kCtrl, Bios(0x9500)},
        {{0x1E, true}, kNone, std::nullopt},
        // The keypad: cursor keys, or digits with Num Lock or Shift (not both).
        {{0x48}, kNone, Bios(0x4800)},
        {{0x48}, kNum, Bios(0x4838)},
        {{0x48}, kShift, Bios(0x4838)},
        {{0x48}, {.shift = true, .numLock = true}, Bios(0x4800)},
        {{0x48}, kAlt, std::nullopt},
        {{0x53}, kNum, Bios(0x532E)},
        {{0x4A}, kNum, Bios(0x4A2D)},
        {{0x37}, kNone, Bios(0x372A)},
        // Shift keys themselves and codes past the table.
        {{0x2A}, kNone, std::nullopt},
        {{0x1D}, kCtrl, std::nullopt},
        {{0x59}, kNone, std::nullopt},
        {{0xFF}, kNone, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeystrokeForPosition(c.key, c.modifiers), c.expected)
            << std::hex << "scan " << int{c.key.scanCode} << (c.key.grey ? " grey" : "")
            << " shift " << c.modifiers.shift << " ctrl " << c.modifiers.ctrl << " alt "
            << c.modifiers.alt;
    }
}

TEST(Keystroke, TypedCharactersComeFromTheKeysThatTypeThem) {
    const struct {
        uint8_t character;
        std::optional<Keystroke> expected;
    } cases[] = {
        {'a', Bios(0x1E61)},  {'Z', Bios(0x2C5A)}, {'0', Bios(0x0B30)}, {')', Bios(0x0B29)},
        {'*', Bios(0x092A)},  {'+', Bios(0x0D2B)}, {'-', Bios(0x0C2D)}, {'~', Bios(0x297E)},
        {' ', Bios(0x3920)},  {27, Bios(0x011B)},  {13, Bios(0x1C0D)},  {8, Bios(0x0E08)},
        {9, Bios(0x0F09)},    {3, Bios(0x2E03)},   {10, Bios(0x240A)},  {127, Bios(0x007F)},
        {0x84, Bios(0x0084)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeystrokeForChar(c.character), c.expected) << int{c.character};
}

TEST(Keystroke, NamedHelpersAgreeWithTheTable) {
    EXPECT_EQ(CtrlKey('C'), Keystroke(0x2E, 3));
    EXPECT_EQ(AltKey('X'), Keystroke(0x2D, 0));
    EXPECT_EQ(AltKey('9'), Keystroke(0x80, 0));
    EXPECT_EQ(FunctionKey(1), Keystroke(0x3B, 0));
    EXPECT_EQ(FunctionKey(12), Keystroke(0x86, 0));
    EXPECT_EQ(ShiftFunctionKey(3), Keystroke(0x56, 0));
    EXPECT_EQ(CtrlFunctionKey(10), Keystroke(0x67, 0));
    EXPECT_EQ(AltFunctionKey(1), Keystroke(0x68, 0));
}

}  // namespace
}  // namespace pc
