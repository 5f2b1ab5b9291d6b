// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/window_keyboard.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc::window {
namespace {

constexpr KeyPosition kA{0x1E}, kY{0x15}, kQuote{0x28}, kI{0x17}, kUp{0x48, true}, kShiftKey{0x2A},
    kEsc{0x01};
constexpr Modifiers kNone{}, kShift{.shift = true}, kCtrl{.ctrl = true}, kAlt{.alt = true};
constexpr uint64_t kMs = 1'000'000;

std::vector<Keystroke> Take(HeldKeys& held) {
    std::vector<Keystroke> keys(held.Keys().begin(), held.Keys().end());
    held.Drop();
    return keys;
}

TEST(WindowKeyboard, TypedKeysTakeTheirCharacterFromTheHostsText) {
    HeldKeys held;
    WindowKeyboard keyboard(held);
    // A German layout: the key at the US Y types "z", the one at the quote "ä".
    keyboard.KeyDown(kY, kNone, false, 0);
    EXPECT_TRUE(Take(held).empty());  // the character comes with the text
    keyboard.Text("z", 0);
    keyboard.KeyUp(kY);
    keyboard.KeyDown(kQuote, kNone, false, 0);
    keyboard.Text("ä", 0);
    keyboard.KeyUp(kQuote);
    keyboard.KeyDown(kA, kShift, false, 0);
    keyboard.Text("A", 0);
    keyboard.KeyUp(kA);
    // Composed text with no key of its own; a character code page 437 lacks.
    keyboard.Text("é€", 0);
    EXPECT_EQ(Take(held),
              (std::vector<Keystroke>{{0x15, 'z'}, {0x28, 0x84}, {0x1E, 'A'}, {0, 0x82}}));
}

TEST(WindowKeyboard, OtherKeysByPositionAndTheirTextDropped) {
    HeldKeys held;
    WindowKeyboard keyboard(held);
    const struct {
        KeyPosition position;
        Modifiers modifiers;
        const char* hostText;
        Keystroke expected;
    } cases[] = {
        {kI, kCtrl, nullptr, {0x17, 0x09}},  // Ctrl+I: the viewer's contents key
        {kA, kAlt, "a", {0x1E, 0x00}},       // hosts send the letter with Alt
        {kUp, kNone, nullptr, {0x48, 0xE0}},
        {kEsc, kNone, nullptr, {0x01, 0x1B}},
    };
    for (const auto& c : cases) {
        keyboard.KeyDown(c.position, c.modifiers, false, 0);
        if (c.hostText != nullptr) keyboard.Text(c.hostText, 0);
        keyboard.KeyUp(c.position);
        EXPECT_EQ(Take(held), std::vector<Keystroke>{c.expected}) << int(c.position.scanCode);
    }
    keyboard.KeyDown(kShiftKey, kShift, false, 0);
    keyboard.KeyDown(std::nullopt, kNone, false, 0);
    EXPECT_TRUE(Take(held).empty());
}

TEST(WindowKeyboard, AltGrGivesTheCharacterItsTextBringsElseTheAltKeystroke) {
    constexpr KeyPosition kQ{0x10}, k8{0x09}, kF{0x21};
    constexpr Modifiers kCtrlAlt{.ctrl = true, .alt = true};
    const struct {
        KeyPosition position;
        Modifiers modifiers;
        char32_t keyCharacter;  // what the layout puts on the key
        const char* hostText;
        Keystroke expected;
    } cases[] = {
        {kQ, kAlt, U'q', "@", {0x10, '@'}},      // German AltGr+Q
        {k8, kAlt, U'8', "[", {0x09, '['}},      // German AltGr+8
        {kQ, kCtrlAlt, U'q', "@", {0x10, '@'}},  // Ctrl+Alt as AltGr
        {kQ, kAlt, U'q', "q", {0x10, 0x00}},     // a US right Alt is Alt
        {kQ, kAlt, U'q', "Q", {0x10, 0x00}},
        {kF, kAlt, U'f', nullptr, {0x21, 0x00}},      // no text at all
        {kF, kCtrlAlt, U'f', nullptr, {0x21, 0x00}},  // the BIOS takes Alt first
        {kQ, kAlt, U'q', "€", {0x10, 0x00}},          // a character code page 437 lacks
    };
    for (const auto& c : cases) {
        HeldKeys held;
        WindowKeyboard keyboard(held);
        keyboard.KeyDown(c.position, c.modifiers, false, 0, c.keyCharacter);
        if (c.hostText != nullptr) keyboard.Text(c.hostText, 0);
        keyboard.Settle();
        EXPECT_EQ(Take(held), std::vector<Keystroke>{c.expected}) << int(c.expected.character);
        // It repeats what it gave while held, and its host repeats add nothing.
        keyboard.KeyDown(c.position, c.modifiers, true, 30 * kMs, c.keyCharacter);
        if (c.hostText != nullptr) keyboard.Text(c.hostText, 30 * kMs);
        keyboard.Repeat(500 * kMs);
        EXPECT_EQ(Take(held), std::vector<Keystroke>{c.expected}) << int(c.expected.character);
        keyboard.KeyUp(c.position);
        EXPECT_FALSE(keyboard.NanosecondsToRepeat(500 * kMs));
    }
    // Released before any text came: the Alt keystroke all the same.
    HeldKeys held;
    WindowKeyboard keyboard(held);
    keyboard.KeyDown(kF, kAlt, false, 0, U'f');
    keyboard.KeyUp(kF);
    EXPECT_EQ(Take(held), (std::vector<Keystroke>{{0x21, 0x00}}));
}

TEST(WindowKeyboard, TheLastKeyHeldRepeatsAsTheTypematicDoes) {
    HeldKeys held;
    WindowKeyboard keyboard(held);
    keyboard.KeyDown(kUp, kNone, false, 0);
    EXPECT_EQ(keyboard.NanosecondsToRepeat(0), 500 * kMs);
    // The host's own repeats count for nothing.
    keyboard.KeyDown(kUp, kNone, true, 30 * kMs);
    keyboard.Repeat(499 * kMs);
    EXPECT_EQ(Take(held).size(), 1u);
    for (const uint64_t at : {500, 600, 700, 800}) keyboard.Repeat(at * kMs);
    EXPECT_EQ(Take(held).size(), 4u);
    EXPECT_EQ(keyboard.NanosecondsToRepeat(850 * kMs), 50 * kMs);
    // After a long look away one repeat, then the rate again.
    keyboard.Repeat(5000 * kMs);
    keyboard.Repeat(5050 * kMs);
    EXPECT_EQ(Take(held).size(), 1u);
    EXPECT_EQ(keyboard.NanosecondsToRepeat(5050 * kMs), 50 * kMs);

    // A typed key repeats its character; its host repeats bring text that is dropped.
    keyboard.KeyDown(kQuote, kNone, false, 6000 * kMs);
    keyboard.Text("ä", 6000 * kMs);
    keyboard.KeyDown(kQuote, kNone, true, 6030 * kMs);
    keyboard.Text("ä", 6030 * kMs);
    keyboard.Repeat(6500 * kMs);
    EXPECT_EQ(Take(held), (std::vector<Keystroke>{{0x28, 0x84}, {0x28, 0x84}}));

    // Releasing another key leaves the repeat; releasing the held key, or
    // pressing any other (Shift too), ends it.
    keyboard.KeyUp(kUp);
    EXPECT_TRUE(keyboard.NanosecondsToRepeat(6500 * kMs));
    keyboard.KeyUp(kQuote);
    EXPECT_FALSE(keyboard.NanosecondsToRepeat(6500 * kMs));
    keyboard.KeyDown(kUp, kNone, false, 7000 * kMs);
    keyboard.KeyDown(kShiftKey, kShift, false, 7100 * kMs);
    keyboard.Repeat(8000 * kMs);
    EXPECT_EQ(Take(held).size(), 1u);
    EXPECT_FALSE(keyboard.NanosecondsToRepeat(8000 * kMs));

    // A key the keyboard never sees (one that closes a notice) ends it too.
    keyboard.KeyDown(kA, kNone, false, 9000 * kMs);
    keyboard.Text("m", 9000 * kMs);
    keyboard.EndRepeat();
    keyboard.Repeat(9600 * kMs);
    EXPECT_EQ(Take(held).size(), 1u);
    EXPECT_FALSE(keyboard.NanosecondsToRepeat(9600 * kMs));
}

}  // namespace
}  // namespace pc::window
