// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/key_mapping.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace pc::terminal {
namespace {

// Keystrokes written as the BIOS word: scan code high, character low.
std::optional<Keystroke> Bios(uint16_t word) {
    // The scan code is the upper byte and the character the lower: 0x1E61 gives 0x1E and 0x61. The
    // value is wrapped in an optional so that the case tables can mix it with std::nullopt.
    return Keystroke{static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word & 0xFF)};
}

// Searches the table from the front for an exact match and stops at the first, so a sequence
// entered twice goes unnoticed here; EverySequenceIsRegisteredOnce looks for that.
std::optional<Keystroke> Sequence(std::string_view sequence) {
    for (const KeySequence& entry : KeySequences())
        if (entry.sequence == sequence) return entry.key;
    return std::nullopt;
}

// Different inputs may share a keystroke: 127 and 8 both give 0x0E08, NUL and the space bar both
// 0x3920. Characters beyond ASCII carry scan code 0, as ä does with 0x0084.
TEST(KeyMapping, TypedCharactersBecomeTheirPcKeystrokes) {
    const struct {
        char32_t typed;
        std::optional<Keystroke> expected;
    } cases[] = {
        {U'a', Bios(0x1E61)}, {U'A', Bios(0x1E41)}, {U'1', Bios(0x0231)}, {U' ', Bios(0x3920)},
        {13, Bios(0x1C0D)},   {127, Bios(0x0E08)},  {8, Bios(0x0E08)},    {9, Bios(0x0F09)},
        {27, Bios(0x011B)},   {3, Bios(0x2E03)},    {19, Bios(0x1F13)},   {26, Bios(0x2C1A)},
        {17, Bios(0x1011)},   {U'ä', Bios(0x0084)}, {U'ß', Bios(0x00E1)}, {U'Ü', Bios(0x009A)},
        {U'€', std::nullopt}, {0, Bios(0x3920)},  // NUL: Ctrl+Space
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeystrokeForTypedChar(c.typed), c.expected)
            << "U+" << std::hex << static_cast<uint32_t>(c.typed);
}

// Letters lose their case and, like digits, get character 0, while Space keeps its character. '['
// has to give nothing because Esc [ also begins cursor and function key sequences such as
// "\x1b[A".
TEST(KeyMapping, EscThenLetterDigitSpaceOrBackspaceIsAltKey) {
    const struct {
        char32_t after;
        std::optional<Keystroke> expected;
    } cases[] = {
        {U'x', Bios(0x2D00)}, {U'Q', Bios(0x1000)}, {U'1', Bios(0x7800)}, {U'0', Bios(0x8100)},
        {U'[', std::nullopt}, {U'ä', std::nullopt}, {U' ', Bios(0x3920)}, {8, Bios(0x0EF0)},
        {127, Bios(0x0EF0)},  // Alt+Space, Alt+Backspace
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeystrokeForAltChar(c.after), c.expected) << static_cast<uint32_t>(c.after);
}

TEST(KeyMapping, TerminalDescriptionKeysByCapability) {
    const auto described = [](std::string_view capability) -> std::optional<Keystroke> {
        // The capability is a C string, but comparing it with a string_view compares the text, not
        // the addresses.
        for (const DescribedKey& entry : DescribedKeys())
            if (entry.capability == capability) return entry.key;
        return std::nullopt;
    };
    const struct {
        std::string_view capability;
        std::optional<Keystroke> expected;
    } cases[] = {
        {"kcuu1", Bios(0x4800)}, {"knp", Bios(0x5100)},   {"kdch1", Bios(0x5300)},
        {"kbs", Bios(0x0E08)},   {"kent", Bios(0x1C0D)},  {"kcbt", Bios(0x0F00)},
        {"kf1", Bios(0x3B00)},   {"kf10", Bios(0x4400)},  {"kf12", Bios(0x8600)},
        {"kf13", std::nullopt},  {"kmous", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(described(c.capability), c.expected) << c.capability;
}

// The number after the semicolon is the xterm modifier: 2 Shift, 3 Alt, 5 Ctrl. Up thus becomes
// 0x8DE0 with Ctrl, while Shift leaves it at 0x48E0. The numbering skips 16 between F5 (15) and F6
// (17), so that sequence must stay unknown.
TEST(KeyMapping, EscapeSequencesOfXtermAndTmux) {
    const struct {
        std::string_view sequence;
        std::optional<Keystroke> expected;
    } cases[] = {
        {"\x1b[A", Bios(0x48E0)},     {"\x1bOA", Bios(0x48E0)},     {"\x1b[1;2A", Bios(0x48E0)},
        {"\x1b[1;5A", Bios(0x8DE0)},  {"\x1b[1;5D", Bios(0x73E0)},  {"\x1b[1;3B", Bios(0xA000)},
        {"\x1b[H", Bios(0x47E0)},     {"\x1bOF", Bios(0x4FE0)},     {"\x1b[1~", Bios(0x47E0)},
        {"\x1b[4~", Bios(0x4FE0)},    {"\x1b[5~", Bios(0x49E0)},    {"\x1b[6;5~", Bios(0x76E0)},
        {"\x1b[2~", Bios(0x52E0)},    {"\x1b[3~", Bios(0x53E0)},    {"\x1bOP", Bios(0x3B00)},
        {"\x1b[11~", Bios(0x3B00)},   {"\x1b[1;2P", Bios(0x5400)},  {"\x1b[1;5S", Bios(0x6100)},
        {"\x1b[1;3Q", Bios(0x6900)},  {"\x1b[15~", Bios(0x3F00)},   {"\x1b[17~", Bios(0x4000)},
        {"\x1b[21~", Bios(0x4400)},   {"\x1b[21;2~", Bios(0x5D00)}, {"\x1b[21;3~", Bios(0x7100)},
        {"\x1b[21;5~", Bios(0x6700)}, {"\x1b[18;2~", Bios(0x5A00)}, {"\x1b[24~", Bios(0x8600)},
        {"\x1bOx", Bios(0x4838)},     {"\x1bOp", Bios(0x5230)},     {"\x1bOM", Bios(0xE00D)},
        {"\x1b[16~", std::nullopt},   {"\x1b[24;2~", std::nullopt},
    };
    for (const auto& c : cases) {
        // The leading Esc is cut off so that a failure message does not itself send a control
        // sequence to the terminal.
        std::string printable(c.sequence.substr(1));
        EXPECT_EQ(Sequence(c.sequence), c.expected) << "ESC " << printable;
    }
}

TEST(KeyMapping, EverySequenceIsRegisteredOnce) {
    std::set<std::string> seen;
    for (const KeySequence& entry : KeySequences()) {
        // front() needs a non-empty string, so an entry must hold at least one character.
        EXPECT_EQ(entry.sequence.front(), '\x1b');
        // insert reports false for a string already in the set, so the second of two equal entries
        // fails.
        EXPECT_TRUE(seen.insert(entry.sequence).second) << "ESC " << entry.sequence.substr(1);
    }
}

}  // namespace
}  // namespace pc::terminal
