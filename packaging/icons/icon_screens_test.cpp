// SPDX-License-Identifier: GPL-2.0-or-later
#include "packaging/icons/icon_screens.h"

#include <gtest/gtest.h>

#include <set>

#include "game/engine/pieces.h"
#include "platform/pixels/pixel_renderer.h"

namespace icons {
namespace {

using pc::pixels::kBorderWidth;
using pc::pixels::kCellHeight;
using pc::pixels::kCellWidth;

// Runs both icon screens on the headless machine and checks the cells that land inside each icon's
// square. WholeCells turns the square's frame pixels back into cell ranges, undoing the border and
// cell arithmetic that placed it, and the tests then read characters and attributes of those cells
// straight from the display memory. No font or rendered frame is involved, so a failure here
// points at the program's screen or at the square's position.
uint8_t CharAt(const pc::Display& display, int column, int row) {
    return display.cells[2 * (row * pc::kScreenColumns + column)];
}
// The attribute byte follows its character, so each cell takes two bytes and the cell at column 3
// of row 0 has its attribute at index 7.
uint8_t AttrAt(const pc::Display& display, int column, int row) {
    return display.cells[2 * (row * pc::kScreenColumns + column) + 1];
}

// The cells the square shows whole, as first and end (one past the last).
struct Cells {
    int firstColumn, endColumn, firstRow, endRow;
};
Cells WholeCells(const IconScreen& screen) {
    // Rounds up, so a cell cut by the square's left or top edge is left out: 5 pixels past the
    // border with cells of 8 gives (5 + 7) / 8 = 1.
    const auto first = [](int pixel, int border, int cell) {
        return (pixel - border + cell - 1) / cell;
    };
    // Rounds down, so a cell cut by the right or bottom edge is left out too: 20 pixels past the
    // border with cells of 8 gives 2, which leaves cell 1 as the last whole one.
    const auto end = [](int pixel, int border, int cell) { return (pixel - border) / cell; };
    return {first(screen.left, kBorderWidth, kCellWidth),
            end(screen.left + screen.size, kBorderWidth, kCellWidth),
            first(screen.top, kBorderWidth, kCellHeight),
            end(screen.top + screen.size, kBorderWidth, kCellHeight)};
}

void ExpectInsideTheFrame(const IconScreen& screen) {
    EXPECT_GE(screen.left, 0);
    EXPECT_GE(screen.top, 0);
    EXPECT_LE(screen.left + screen.size, pc::pixels::kFrameWidth);
    EXPECT_LE(screen.top + screen.size, pc::pixels::kFrameHeight);
}

TEST(IconScreens, KalmoShowsTheWholeWidthOfAWellInPlayWithAPieceFalling) {
    const IconScreen screen = KalmoIconScreen();
    ExpectInsideTheFrame(screen);
    const Cells shown = WholeCells(screen);
    std::set<uint8_t> inSquare;
    int wellColumns = 0;
    // Goes through all columns of the screen, not just those in the square, so that a well column
    // outside the square fails the test instead of being missed.
    for (int column = 0; column < pc::kScreenColumns; ++column) {
        // A well's column holds its cells on every row from the top.
        bool inWell = true;
        for (int row = 0; row < shown.endRow && inWell; ++row) {
            const uint8_t c = CharAt(screen.display, column, row);
            inWell = c == kalmo::kEmptyCell || c == kalmo::kLockedCell || c == kalmo::kFallingCell;
        }
        if (!inWell) continue;
        ++wellColumns;
        EXPECT_GE(column, shown.firstColumn) << "column " << column << " of the well is cut off";
        EXPECT_LT(column, shown.endColumn) << "column " << column << " of the well is cut off";
        for (int row = shown.firstRow; row < shown.endRow; ++row)
            inSquare.insert(CharAt(screen.display, column, row));
    }
    // Has to match kWellColumns in icon_screens.cpp, which centres the square on the well.
    EXPECT_EQ(wellColumns, 20);
    EXPECT_TRUE(inSquare.count(kalmo::kLockedCell)) << "no garbage rows";
    EXPECT_TRUE(inSquare.count(kalmo::kFallingCell)) << "no piece falling";
    EXPECT_TRUE(inSquare.count(kalmo::kEmptyCell)) << "no room in the well";
}

TEST(IconScreens, CatviewShowsItsTitleRowItsPageAndItsStatusRow) {
    const IconScreen screen = CatviewIconScreen();
    ExpectInsideTheFrame(screen);
    const Cells shown = WholeCells(screen);
    EXPECT_EQ(shown.firstRow, 0);
    EXPECT_EQ(shown.endRow, pc::kScreenRows);
    // Title and status rows in the frame's colour, the page between in others.
    const uint8_t frame = AttrAt(screen.display, 0, 0);
    EXPECT_EQ(AttrAt(screen.display, 0, pc::kScreenRows - 1), frame);
    std::set<uint8_t> pageAttributes, statusCharacters;
    for (int column = shown.firstColumn; column < shown.endColumn; ++column) {
        statusCharacters.insert(CharAt(screen.display, column, pc::kScreenRows - 1));
        for (int row = 1; row < pc::kScreenRows - 1; ++row)
            pageAttributes.insert(AttrAt(screen.display, column, row));
    }
    // A single page cell in the frame's attribute fails this, so title and status rows must stand
    // apart from the whole visible page.
    EXPECT_FALSE(pageAttributes.count(frame));
    EXPECT_GT(pageAttributes.size(), 2u) << "the page is not drawn in its colours";
    EXPECT_GT(statusCharacters.size(), 10u) << "the status row is not written";
}

}  // namespace
}  // namespace icons
