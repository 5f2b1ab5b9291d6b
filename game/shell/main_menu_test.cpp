// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/shell/main_menu.h"

#include <gtest/gtest.h>

#include "game/common/stored_screens.h"
#include "platform/headless/headless.h"

namespace kalmo {

namespace {

using pc::headless::Machine;

// Runs the whole main menu on a headless machine with scripted keys and compares what is left on
// the screen. A script that ends while the menu still waits makes Run report exited as false,
// which lets a test inspect the waiting screen; choosing quit makes it true. ScreenEquals compares
// all 25 rows of 80 cells, both character and attribute, against a stored image.
bool ScreenEquals(const Machine& machine, const ScreenImage& image) {
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) {
            // Each cell takes two bytes, character then attribute, and positions count from 1:
            // column 1 of row 2 is at byte 160, its attribute at 161.
            const size_t at = static_cast<size_t>((y - 1) * 80 + (x - 1)) * 2;
            if (machine.CharAt(x, y) != image[at] || machine.AttrAt(x, y) != image[at + 1])
                return false;
        }
    return true;
}

// The row of the main menu whose entry is highlighted, or 0.
int HighlightedRow(const Machine& machine) {
    // The entries stand in rows 10 to 16, and column 35 lies within their text, so one cell per
    // row is enough to find the highlight.
    for (int y = 10; y <= 16; ++y)
        if (machine.AttrAt(35, y) == 0x07) return y;
    return 0;
}

TEST(MainMenu, TheTitleWaitsForAKey) {
    Machine machine;
    machine.Wait(100);
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    EXPECT_TRUE(ScreenEquals(machine, MenuBackdrop));
    EXPECT_TRUE(machine.CursorHidden());
}

TEST(MainMenu, AfterAKeyTheMenuBoxStandsInTheMiddle) {
    Machine machine;
    // This key is used up by the title wait and does not reach the menu.
    machine.Type("x");
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    for (int y = 9; y <= 17; ++y) {
        EXPECT_EQ(machine.AttrAt(29, y), 0x70) << y;
        EXPECT_EQ(machine.AttrAt(49, y), 0x70) << y;
        // The box covers columns 29 to 49, so column 28 must not have its attribute.
        EXPECT_NE(machine.AttrAt(28, y), 0x70) << y;
    }
    EXPECT_EQ(machine.AttrAt(50, 10), 0x08);
    EXPECT_EQ(machine.Row(10).substr(30, 18), " start new game   ");
    EXPECT_EQ(machine.Row(16).substr(30, 18), " quit             ");
    EXPECT_EQ(machine.Row(12).substr(30, 18), " speed:  0        ");
    EXPECT_EQ(HighlightedRow(machine), 10);
}

TEST(MainMenu, ArrowsMoveTheHighlightWithWrapAround) {
    using namespace pc::keys;
    // Up from row 10 wraps to row 16, and seven Downs pass all seven entries and come back to row
    // 10.
    const struct {
        std::vector<pc::Keystroke> keys;
        int row;
    } cases[] = {{{Down, Down}, 12},
                 {{Up}, 16},
                 {{Up, Down}, 10},
                 {{Down, Down, Down, Down, Down, Down, Down}, 10}};
    for (const auto& c : cases) {
        Machine machine;
        machine.Type("x");
        for (const auto& key : c.keys) machine.Press(key);
        EXPECT_FALSE(machine.Run(RunMainMenu).exited);
        EXPECT_EQ(HighlightedRow(machine), c.row);
    }
}

TEST(MainMenu, QuitLeavesTheFarewellScreenAndTheNormalCursor) {
    Machine machine;
    // The x ends the title wait and the q is the hotkey of the quit entry.
    machine.Type("xq");
    const auto result = machine.Run(RunMainMenu);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(ScreenEquals(machine, FarewellScreen));
    // The machine counts the cursor from 0, so column 1 of row 24 reads as row 23, column 0.
    EXPECT_EQ(machine.Cursor().row, 23);
    EXPECT_EQ(machine.Cursor().column, 0);
    EXPECT_EQ(machine.Cursor().startLine, 6);
    EXPECT_EQ(machine.Cursor().endLine, 7);
}

TEST(MainMenu, TheTitleWaitHappensOnlyOnce) {
    Machine machine;
    // Into the speed setting and out again: the menu comes back without a title
    // wait, so the Down that follows moves the highlight.
    machine.Type("xp").Press(pc::keys::Esc).Press(pc::keys::Down);
    EXPECT_FALSE(machine.Run(RunMainMenu).exited);
    // A second title wait would swallow the Down and leave the highlight on row 10.
    EXPECT_EQ(HighlightedRow(machine), 11);
}

TEST(MainMenu, AMonochromeMachineGetsItsOwnCursorShapeAtQuit) {
    Machine machine({.adapter = pc::Adapter::Monochrome});
    machine.Type("xq");
    ASSERT_TRUE(machine.Run(RunMainMenu).exited);
    EXPECT_EQ(pc::DisplaySegment(), 0xB000);
    EXPECT_TRUE(ScreenEquals(machine, FarewellScreen));
    EXPECT_EQ(machine.Cursor().startLine, 12);
    EXPECT_EQ(machine.Cursor().endLine, 13);
}

}  // namespace

}  // namespace kalmo
