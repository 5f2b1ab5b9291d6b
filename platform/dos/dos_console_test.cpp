// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos.h"
#include "platform/headless/headless.h"
#include "platform/pc/bios_video.h"

namespace {

// Runs the DOS string output and line input on a headless machine, then checks the buffer as well
// as the screen, cursor and beeps. Keys are queued with Type before the input call, which reads
// until Enter. BIOS rows count from 0 but Row and AttrAt from 1, so Row(25) shows BIOS row 24.
std::string Typed(const uint8_t* buffer) {
    return std::string(reinterpret_cast<const char*>(buffer) + 2, buffer[1]);
}

TEST(DosConsole, WriteStringStopsAtTheDollarAndKeepsTheAttributes) {
    pc::headless::Machine machine;
    pc::BiosWriteString(0, 24, 0, 0x1F, std::string(79, '\xFA'));
    pc::BiosSetCursorPos(0, 24, 0);
    pc::DosWriteString("Suche : $not this");
    // The text fills columns 0 to 7; the filler still standing in 8 and 9 shows that nothing after
    // the "$" was written.
    EXPECT_EQ(machine.Row(25).substr(0, 10), "Suche : \xFA\xFA");
    EXPECT_EQ(machine.AttrAt(1, 25), 0x1F);
    EXPECT_EQ(machine.Cursor().column, 8);
}

TEST(DosConsole, BufferedInputEchoesEditsAndEndsWithEnter) {
    struct Case {
        std::string typed;
        std::string text;
        std::string echo;
    } const cases[] = {
        {"abc\bd\r", "abd", "abd  "},
        {"\b\bxy\r", "xy", "xy   "},
        {"hallo\x1bwelt\r", "welt", "welt "},
        {"\x01q\tr\r", "qr", "qr   "},
        {"\x84"
         "\x94\r",
         "\x84\x94", "\x84\x94   "},
        {"\r", "", "     "},
    };
    // Erased cells turn blank: Esc wipes the five of "hallo", and "welt" then covers four, leaving
    // "welt ".
    for (const Case& c : cases) {
        pc::headless::Machine machine;
        machine.Type(c.typed);
        pc::BiosSetCursorPos(0, 24, 10);
        uint8_t buffer[62] = {60};
        pc::DosBufferedInput(buffer);
        EXPECT_EQ(Typed(buffer), c.text) << c.typed;
        EXPECT_EQ(buffer[2 + buffer[1]], 13);
        EXPECT_EQ(machine.Row(25).substr(10, 5), c.echo) << c.typed;
        EXPECT_EQ(machine.Cursor().row, 24);
        EXPECT_EQ(machine.Cursor().column, 0);
        EXPECT_EQ(machine.Beeps(), 0);
    }
}

TEST(DosConsole, BufferedInputBeepsWhenOnlyTheCrFits) {
    pc::headless::Machine machine;
    machine.Type("abcdef\bX\r");
    // A size of 4 holds three characters and the CR. So d, e and f each beep, backspace drops c, X
    // takes its place, and the CR lands in buffer[5].
    uint8_t buffer[6] = {4};
    pc::DosBufferedInput(buffer);
    EXPECT_EQ(Typed(buffer), "abX");
    EXPECT_EQ(buffer[5], 13);
    EXPECT_EQ(machine.Beeps(), 3);
}

}  // namespace
