// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/scancode_map.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

namespace pc::window {
namespace {

// Keystrokes written as the BIOS word: scan code high, character low.
Keystroke Bios(uint16_t word) {
    // 0x1E61 becomes scan code 0x1E and character 0x61, a small a.
    return {static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word & 0xFF)};
}

// At most one modifier is on in each, so no row below tests a combination of them.
constexpr Modifiers kNone{}, kShift{.shift = true}, kCtrl{.ctrl = true}, kAlt{.alt = true},
    kNum{.numLock = true};

// Every key the programs use, from SDL's position through the BIOS translation.
TEST(ScancodeMap, KeysTheProgramsUseBecomeTheirBiosKeystrokes) {
    const struct {
        SDL_Scancode scancode;
        Modifiers modifiers;
        Keystroke expected;
    } cases[] = {
        {SDL_SCANCODE_A, kNone, Bios(0x1E61)},
        {SDL_SCANCODE_A, kShift, Bios(0x1E41)},
        {SDL_SCANCODE_Z, kCtrl, Bios(0x2C1A)},
        {SDL_SCANCODE_I, kCtrl, Bios(0x1709)},  // the viewer's contents key, not Tab
        {SDL_SCANCODE_U, kCtrl, Bios(0x1615)},
        {SDL_SCANCODE_Y, kCtrl, Bios(0x1519)},
        {SDL_SCANCODE_X, kAlt, Bios(0x2D00)},
        {SDL_SCANCODE_M, kNone, Bios(0x326D)},
        {SDL_SCANCODE_1, kNone, Bios(0x0231)},
        {SDL_SCANCODE_0, kAlt, Bios(0x8100)},
        {SDL_SCANCODE_SLASH, kShift, Bios(0x353F)},
        {SDL_SCANCODE_ESCAPE, kNone, Bios(0x011B)},
        {SDL_SCANCODE_RETURN, kNone, Bios(0x1C0D)},
        {SDL_SCANCODE_TAB, kNone, Bios(0x0F09)},
        {SDL_SCANCODE_BACKSPACE, kNone, Bios(0x0E08)},
        {SDL_SCANCODE_SPACE, kNone, Bios(0x3920)},
        {SDL_SCANCODE_F1, kNone, Bios(0x3B00)},
        {SDL_SCANCODE_F10, kNone, Bios(0x4400)},
        {SDL_SCANCODE_F5, kShift, Bios(0x5800)},
        {SDL_SCANCODE_F5, kCtrl, Bios(0x6200)},
        {SDL_SCANCODE_F5, kAlt, Bios(0x6C00)},
        {SDL_SCANCODE_F11, kNone, Bios(0x8500)},
        {SDL_SCANCODE_F12, kNone, Bios(0x8600)},
        // The grey keys, marked E0h: Shift leaves them alone, Ctrl and Alt have codes of their own.
        {SDL_SCANCODE_UP, kNone, Bios(0x48E0)},
        {SDL_SCANCODE_DOWN, kShift, Bios(0x50E0)},
        {SDL_SCANCODE_LEFT, kNone, Bios(0x4BE0)},
        {SDL_SCANCODE_RIGHT, kCtrl, Bios(0x74E0)},
        {SDL_SCANCODE_HOME, kNone, Bios(0x47E0)},
        {SDL_SCANCODE_END, kCtrl, Bios(0x75E0)},
        {SDL_SCANCODE_PAGEUP, kNone, Bios(0x49E0)},
        {SDL_SCANCODE_PAGEDOWN, kAlt, Bios(0xA100)},
        {SDL_SCANCODE_INSERT, kNone, Bios(0x52E0)},
        {SDL_SCANCODE_DELETE, kNone, Bios(0x53E0)},
        {SDL_SCANCODE_KP_ENTER, kNone, Bios(0xE00D)},
        {SDL_SCANCODE_KP_ENTER, kAlt, Bios(0xA600)},
        {SDL_SCANCODE_KP_DIVIDE, kNone, Bios(0xE02F)},
        // The keypad: cursor keys without Num Lock, digits with it.
        {SDL_SCANCODE_KP_8, kNone, Bios(0x4800)},
        {SDL_SCANCODE_KP_8, kNum, Bios(0x4838)},
        {SDL_SCANCODE_KP_PERIOD, kNone, Bios(0x5300)},
        {SDL_SCANCODE_KP_0, kNum, Bios(0x5230)},
        {SDL_SCANCODE_KP_MINUS, kNone, Bios(0x4A2D)},
        {SDL_SCANCODE_KP_PLUS, kNone, Bios(0x4E2B)},
        {SDL_SCANCODE_KP_MULTIPLY, kNone, Bios(0x372A)},
    };
    for (const auto& c : cases) {
        const auto position = KeyPositionOf(c.scancode);
        // An ASSERT, since the next line dereferences the position. It ends the test, so the rows
        // after a key without a position are not tried.
        ASSERT_TRUE(position) << SDL_GetScancodeName(c.scancode);
        // The expected word depends on both steps, so a mismatch here can come from a wrong
        // position as well as from a wrong translation.
        EXPECT_EQ(KeystrokeForPosition(*position, c.modifiers), c.expected)
            << SDL_GetScancodeName(c.scancode);
    }
}

// These keys must pass the first step and stop at the second: a position to press and release, but
// no keystroke of their own.
TEST(ScancodeMap, ShiftKeysHavePositionsButNoKeystroke) {
    for (const SDL_Scancode scancode :
         {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL,
          SDL_SCANCODE_LALT, SDL_SCANCODE_RALT}) {
        const auto position = KeyPositionOf(scancode);
        ASSERT_TRUE(position) << SDL_GetScancodeName(scancode);
        EXPECT_EQ(KeystrokeForPosition(*position, kNone), std::nullopt)
            << SDL_GetScancodeName(scancode);
    }
    // Both Ctrl keys are 1Dh in set 1, the right one with an E0h prefix, so `grey` is what tells
    // them apart.
    EXPECT_EQ(KeyPositionOf(SDL_SCANCODE_RCTRL)->grey, true);
    EXPECT_EQ(KeyPositionOf(SDL_SCANCODE_LCTRL)->grey, false);
}

TEST(ScancodeMap, KeysAPcDoesNotHaveAreLeftOut) {
    for (const SDL_Scancode scancode :
         {SDL_SCANCODE_LGUI, SDL_SCANCODE_APPLICATION, SDL_SCANCODE_VOLUMEUP, SDL_SCANCODE_F13,
          SDL_SCANCODE_UNKNOWN}) {
        // The lookup itself must refuse these. F13 comes after the last function key in the table
        // above, and SDL_SCANCODE_UNKNOWN is 0, the lowest value a lookup can be given.
        EXPECT_EQ(KeyPositionOf(scancode), std::nullopt) << SDL_GetScancodeName(scancode);
    }
}

}  // namespace
}  // namespace pc::window
