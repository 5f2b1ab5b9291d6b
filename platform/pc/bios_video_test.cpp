// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/bios_video.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"

namespace {

// Checks the video services by their traces in the data area and in the text the headless machine
// shows. Positions are counted in two ways: the services and Cursor() take 0-based rows and
// columns, while CharAt and AttrAt take column then row, both from 1, and Row counts from 1 too.
TEST(BiosVideo, PowerOnLooksLikeAColourVgaInMode3) {
    pc::headless::Machine machine;
    EXPECT_EQ(pc::PeekByte(0x40, 0x49), 3);
    EXPECT_EQ(pc::PeekWord(0x40, 0x4A), 80);
    EXPECT_EQ(pc::PeekByte(0x40, 0x84), 24);
    // The base port of the CRT controller: 3D4h for colour, 3B4h for monochrome.
    EXPECT_EQ(pc::PeekWord(0x40, 0x63), 0x3D4);
    EXPECT_EQ(pc::DisplaySegment(), 0xB800);
}

TEST(BiosVideo, MonochromeMachineIsInMode7) {
    pc::headless::Machine machine({.adapter = pc::Adapter::Monochrome});
    EXPECT_EQ(pc::PeekByte(0x40, 0x49), 7);
    EXPECT_EQ(pc::PeekWord(0x40, 0x63), 0x3B4);
    EXPECT_EQ(pc::DisplaySegment(), 0xB000);
}

TEST(BiosVideo, TeletypeWritesAdvancesHandlesControlsAndBeeps) {
    pc::headless::Machine machine;
    pc::BiosSetCursorPos(0, 2, 78);
    // 'a' and 'b' fill columns 78 and 79 of row 2 and the cursor wraps to row 3; the line feed
    // takes it to row 4, where 'c' lands in column 0.
    for (char c : std::string("ab\r\nc\x07")) pc::BiosTeletype(static_cast<uint8_t>(c));
    EXPECT_EQ(machine.CharAt(79, 3), 'a');
    EXPECT_EQ(machine.CharAt(80, 3), 'b');
    EXPECT_EQ(machine.CharAt(1, 5), 'c');
    EXPECT_EQ(machine.Cursor().row, 4);
    EXPECT_EQ(machine.Cursor().column, 1);
    EXPECT_EQ(machine.Beeps(), 1);
    pc::BiosTeletype(8);
    EXPECT_EQ(machine.Cursor().column, 0);
}

TEST(BiosVideo, TeletypeScrollsAtTheEndOfTheScreen) {
    pc::headless::Machine machine;
    pc::BiosSetCursorPos(0, 0, 0);
    pc::BiosTeletype('t');
    pc::BiosSetCursorPos(0, 24, 79);
    // Filling the last cell scrolls at once, so 'z' ends up one row higher, 't' leaves at the top
    // and the cursor stays on row 24.
    pc::BiosTeletype('z');
    EXPECT_EQ(machine.CharAt(80, 24), 'z');
    EXPECT_EQ(machine.Row(25), std::string(80, ' '));
    EXPECT_NE(machine.CharAt(1, 1), 't');
    EXPECT_EQ(machine.Cursor().row, 24);
}

TEST(BiosVideo, ScrollUpClearsOrMovesAWindow) {
    pc::headless::Machine machine;
    pc::BiosWriteString(0, 1, 0, 0x1F, "row1");
    pc::BiosWriteString(0, 2, 0, 0x1F, "row2");
    // The window is rows 1 to 2, columns 0 to 3: "row2" moves up over "row1" and the row it left
    // is blanked with 70h.
    pc::BiosScrollUp(1, 0x70, 1, 0, 2, 3);
    EXPECT_EQ(machine.Row(2).substr(0, 4), "row2");
    EXPECT_EQ(machine.Row(3).substr(0, 4), "    ");
    EXPECT_EQ(machine.AttrAt(1, 3), 0x70);
    pc::BiosScrollUp(0, 0x4F, 0, 0, 24, 79);
    EXPECT_EQ(machine.Row(2), std::string(80, ' '));
    EXPECT_EQ(machine.AttrAt(80, 25), 0x4F);
}

TEST(BiosVideo, WriteStringDoesNotMoveTheCursor) {
    pc::headless::Machine machine;
    pc::BiosSetCursorPos(0, 24, 0);
    pc::BiosWriteString(0, 0, 0, 0x1F, "title");
    EXPECT_EQ(machine.Row(1).substr(0, 5), "title");
    EXPECT_EQ(machine.AttrAt(5, 1), 0x1F);
    EXPECT_EQ(machine.Cursor().row, 24);
}

TEST(BiosVideo, BlinkAndBorderAreKeptWhereThePcKeepsThem) {
    pc::headless::Machine machine;
    EXPECT_TRUE(pc::BlinkEnabled());
    pc::BiosSetBlink(false);
    EXPECT_FALSE(pc::BlinkEnabled());
    EXPECT_EQ(pc::PeekByte(0x40, 0x65) & 0x20, 0);
    pc::BiosSetBorder(0x1F);
    // Only the low four bits of 1Fh are the border colour.
    EXPECT_EQ(pc::BorderColour(), 0x0F);
}

}  // namespace
