// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/windows.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "toolkit/cursor.h"
#include "toolkit/video.h"

namespace kalmo {

namespace {

// Opens and closes windows over a patterned screen and checks cells and cursor through the
// headless machine. SetUp gives neighbouring cells in a row different characters and each row its
// own attribute, so a cell restored from the wrong place shows up. It also sets a cursor position
// and a hidden shape, which closing has to bring back. Each test closes the windows it opens,
// since the window stack outlives the fixture.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VideoInit();
        ShadowAttr = 0x08;
        for (uint8_t y = 1; y <= 25; ++y)
            for (uint8_t x = 1; x <= 80; ++x)
                PutCell(x, y, static_cast<uint8_t>(0x10 + y),
                        static_cast<uint8_t>('A' + (x + y) % 26));
        SetCursorPos(3, 4);
        SetCursorShape(0x28, 0x28);
    }
    std::string Snapshot() const {
        std::string cells;
        for (int y = 1; y <= 25; ++y)
            for (int x = 1; x <= 80; ++x) {
                cells += static_cast<char>(machine.CharAt(x, y));
                cells += static_cast<char>(machine.AttrAt(x, y));
            }
        return cells;
    }
    pc::headless::Machine machine;
};

TEST_F(WindowsTest, OpenClearsTheWindowAndShadesOnlyTheShadowBands) {
    // Read before opening, as (53, 11) becomes the top left shadow cell: its colour must change
    // and its character stay.
    const uint8_t charBelowShadow = machine.CharAt(53, 11);
    OpenWindow(26, 10, 52, 15, 2, 1, 0x70);
    for (int y = 10; y <= 15; ++y)
        for (int x = 26; x <= 52; ++x) {
            EXPECT_EQ(machine.CharAt(x, y), ' ');
            EXPECT_EQ(machine.AttrAt(x, y), 0x70);
        }
    for (int y = 11; y <= 16; ++y)
        for (int x = 53; x <= 54; ++x) EXPECT_EQ(machine.AttrAt(x, y), 0x08) << x << "," << y;
    for (int x = 28; x <= 52; ++x) EXPECT_EQ(machine.AttrAt(x, 16), 0x08) << x;
    EXPECT_EQ(machine.CharAt(53, 11), charBelowShadow);
    // Corners outside the shadow keep their colours.
    EXPECT_EQ(machine.AttrAt(26, 16), 0x10 + 16);
    // The lower band starts two columns in from the left edge 26, so column 27 is the last
    // unshaded one in row 16.
    EXPECT_EQ(machine.AttrAt(27, 16), 0x10 + 16);
    EXPECT_EQ(machine.AttrAt(53, 10), 0x10 + 10);
    EXPECT_EQ(machine.AttrAt(54, 10), 0x10 + 10);
    EXPECT_EQ(machine.AttrAt(55, 11), 0x10 + 11);
    CloseWindow();
}

TEST_F(WindowsTest, NestedWindowsUnwindToTheScreenAndCursorOfBefore) {
    const std::string before = Snapshot();
    OpenWindow(26, 10, 52, 15, 2, 1, 0x70);
    // Changes the cursor between the two openings, so each window has a different state to bring
    // back.
    SetCursorPos(30, 12);
    CursorNormal();
    OpenWindow(20, 5, 60, 20, 2, 1, 0x70);
    // Drawn inside the inner window, so its closing has changed contents to replace.
    WriteText(21, 6, 0x07, "inside");
    CloseWindow();
    // The machine counts from 0: column 30 set above reads as 29.
    EXPECT_EQ(machine.Cursor().column, 29);
    EXPECT_FALSE(machine.CursorHidden());
    CloseWindow();
    // Compares characters and attributes of all 25 * 80 cells, the shadows included.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(machine.Cursor().column, 2);
    EXPECT_EQ(machine.Cursor().row, 3);
    EXPECT_TRUE(machine.CursorHidden());
}

}  // namespace

}  // namespace kalmo
