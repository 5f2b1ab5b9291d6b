// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/cursor.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/pc/machine.h"
#include "toolkit/video.h"

namespace kalmo {

namespace {

// Checks the cursor and screen services against a headless machine, reading back what they left on
// it or what their own getters report. Tests that touch the screen build their machine before the
// first call, and those that depend on the adapter build a new one for each adapter, so no setting
// carries over.
TEST(Cursor, PositionsAreOneBasedOverTheZeroBasedBios) {
    pc::headless::Machine machine;
    SetCursorPos(1, 1);
    EXPECT_EQ(machine.Cursor().row, 0);
    EXPECT_EQ(machine.Cursor().column, 0);
    SetCursorPos(80, 25);
    uint8_t x = 0, y = 0;
    GetCursorPos(x, y);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 25);
}

TEST(Cursor, ShapesDependOnTheAdapter) {
    struct Case {
        pc::Adapter adapter;
        uint8_t normalStart, normalEnd, blockEnd;
    } cases[] = {{pc::Adapter::Colour, 6, 7, 7}, {pc::Adapter::Monochrome, 12, 13, 13}};
    for (const auto& c : cases) {
        pc::headless::Machine machine({.adapter = c.adapter});
        uint8_t start = 0, end = 0;
        CursorNormal();
        GetCursorShape(start, end);
        EXPECT_EQ(start, c.normalStart);
        EXPECT_EQ(end, c.normalEnd);
        CursorBlock();
        GetCursorShape(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, c.blockEnd);
        CursorOff();
        EXPECT_TRUE(machine.CursorHidden());
    }
}

TEST(Cursor, BrightBackgroundSwitchesBlinkingOffOnBothAdapters) {
    for (auto adapter : {pc::Adapter::Colour, pc::Adapter::Monochrome}) {
        pc::headless::Machine machine({.adapter = adapter});
        // Blinking has to be on beforehand, or the check after the call would prove nothing.
        EXPECT_TRUE(pc::BlinkEnabled());
        SetBrightBackground();
        EXPECT_FALSE(pc::BlinkEnabled());
    }
}

TEST(Cursor, ClearAreaBlanksExactlyItsRectangle) {
    pc::headless::Machine machine;
    VideoInit();
    // The x area reaches beyond the cleared rectangle on all four sides, so a clear that spills
    // over wipes one of them.
    for (uint8_t y = 9; y <= 16; ++y) WriteText(20, y, 0x1E, std::string(40, 'x'));
    ClearArea(26, 10, 52, 15, 0x70);
    // Offset 24 is column 25, just left of the rectangle; the 27 blanks are columns 26 to 52, and
    // the last x is column 53.
    EXPECT_EQ(machine.Row(10).substr(24, 29), "x" + std::string(27, ' ') + "x");
    EXPECT_EQ(machine.AttrAt(26, 15), 0x70);
    EXPECT_EQ(machine.AttrAt(52, 15), 0x70);
    EXPECT_EQ(machine.AttrAt(25, 15), 0x1E);
    EXPECT_EQ(machine.AttrAt(53, 15), 0x1E);
    EXPECT_EQ(machine.CharAt(26, 9), 'x');
    EXPECT_EQ(machine.CharAt(26, 16), 'x');
}

TEST(Cursor, InverseAttributeSwapsTheNibbles) {
    EXPECT_EQ(InverseAttribute(0x70), 0x07);
    // Bit 7 moves along with its nibble: 15 * 16 + 4 turns into 4 * 16 + 15.
    EXPECT_EQ(InverseAttribute(0xF4), 0x4F);
}

}  // namespace

}  // namespace kalmo
