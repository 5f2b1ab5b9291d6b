// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace pc::terminal {
namespace {

// Every sequence as a readable token, so that an update reads as what the
// terminal is told.
TerminalCodes Codes(bool lastCellScrolls = false) {
    TerminalCodes codes;
    codes.clearScreen = "<clear>";
    codes.plain = "<0>";
    codes.bold = "<bold>";
    codes.blink = "<blink>";
    codes.underline = "<ul>";
    codes.reverse = "<rev>";
    codes.cursorHidden = "<hide>";
    codes.cursorNormal = "<normal>";
    codes.cursorBlock = "<block>";
    // Built with append: GCC 12 warns wrongly about "<" + a temporary string.
    const auto token = [](std::string text) { return std::string("<").append(text).append(">"); };
    // The helper is captured by value because these functions live on in the returned codes after
    // Codes has ended.
    codes.cursorTo = [token](int row, int column) {
        return token(std::to_string(row).append(",").append(std::to_string(column)));
    };
    codes.foreground = [token](uint8_t colour) { return token("fg" + std::to_string(colour)); };
    codes.background = [token](uint8_t colour) { return token("bg" + std::to_string(colour)); };
    codes.lastCellScrolls = lastCellScrolls;
    return codes;
}

Display Blank(uint8_t attribute = 0x07) {
    Display display{};
    for (size_t i = 0; i < kScreenBytes; i += 2) {
        display.cells[i] = ' ';
        display.cells[i + 1] = attribute;
    }
    // With the cursor hidden, an update ends without a cursor move, so the expected strings hold
    // only what the cells need.
    display.cursorHidden = true;
    return display;
}

// A cell is two bytes, character then attribute: row 5, column 10 starts at byte 820.
void Put(Display& display, int row, int column, uint8_t character, uint8_t attribute = 0x07) {
    display.cells[(row * kScreenColumns + column) * 2] = character;
    display.cells[(row * kScreenColumns + column) * 2 + 1] = attribute;
}

// The update from `before` to `now`, after the writer has drawn `before`
// whole.
std::string Change(const Display& before, const Display& now, Palette palette = Palette::Colours256,
                   int rows = 25, int columns = 80) {
    ScreenWriter writer(Codes(), palette);
    // The result is not needed, but the call leaves the writer knowing the style, cursor and shape
    // that the second update builds on.
    writer.Update(before, nullptr, rows, columns);
    // Copied because the view points into the writer, which ends with this function.
    return std::string(writer.Update(now, &before, rows, columns));
}

TEST(ScreenWriter, DrawsTheWholeScreenOnTheTerminalsOwnColoursClearedFirst) {
    Display screen = Blank(0x1F);
    Put(screen, 0, 0, 0xC9, 0x1F);  // ╔
    Put(screen, 24, 79, 'Z', 0x4E);
    ScreenWriter writer(Codes(), Palette::Colours256);
    const std::string out(writer.Update(screen, nullptr, 25, 80));
    // Clearing homes the cursor, so no move comes before the first cell. The row has one
    // attribute, 0x1F, and so one style change followed by 80 glyphs.
    const std::string expectedStart = "<0><clear><0><fg15><bg4>╔" + std::string(79, ' ');
    EXPECT_EQ(out.substr(0, expectedStart.size()), expectedStart);
    // After each last column the cursor is placed again; nothing else moves it.
    EXPECT_NE(out.find("<1,0>"), std::string::npos);
    // Cells written one after another advance the cursor by themselves, so no move to column 1 may
    // appear.
    EXPECT_EQ(out.find("<0,1>"), std::string::npos);
    EXPECT_NE(out.find("<24,0>"), std::string::npos);
    // The expected end is 18 characters long. From 0x1F to 0x4E only the colours differ, so they
    // change without a return to plain.
    EXPECT_EQ(out.substr(out.size() - 18), "<fg11><bg1>Z<hide>");
}

TEST(ScreenWriter, SendsOnlyWhatChanged) {
    const Display before = Blank();
    const struct {
        const char* what;
        void (*change)(Display&);
        std::string expected;
        Palette palette = Palette::Colours256;
    } cases[] = {
        {"nothing", [](Display&) {}, ""},
        {"one cell", [](Display& d) { Put(d, 5, 10, 'X'); }, "<5,10>X"},
        {"a gap of three is sent again",
         [](Display& d) {
             // Writing column 10 leaves the cursor at 11, so column 14 is three cells on.
             Put(d, 5, 10, 'X');
             Put(d, 5, 14, 'Y');
         },
         "<5,10>X   Y"},
        {"a gap of four is jumped",
         [](Display& d) {
             // Here the distance is 15 - 11 = 4, one more than is rewritten.
             Put(d, 5, 10, 'X');
             Put(d, 5, 15, 'Y');
         },
         "<5,10>X<5,15>Y"},
        {"the last column leaves the cursor's place unknown",
         [](Display& d) {
             // The next row starts with its own move, although a terminal that wraps might already
             // be there.
             Put(d, 5, 79, 'X');
             Put(d, 6, 0, 'Y');
         },
         "<5,79>X<6,0>Y"},
        {"a new foreground alone", [](Display& d) { Put(d, 2, 3, 'X', 0x0C); }, "<2,3><fg9>X"},
        {"new attributes start from plain",
         [](Display& d) {
             // On eight colours the bright 0x0F becomes bold plus colour 7. Going back to 0x07 has
             // to drop bold, so both cells begin with <0> and name both colours again.
             Put(d, 2, 3, 'X', 0x0F);
             Put(d, 2, 4, 'Y', 0x07);
         },
         "<2,3><0><bold><fg7><bg0>X<0><fg7><bg0>Y", Palette::Colours8},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so changes do not pile up.
        Display now = before;
        c.change(now);
        EXPECT_EQ(Change(before, now, c.palette), c.expected) << c.what;
    }
}

TEST(ScreenWriter, LeavesTheBottomRightCellAloneWhereWritingItScrolls) {
    Display before = Blank();
    Display now = before;
    Put(now, 24, 79, 'X');
    // The cell is held back only when both conditions meet: a terminal that scrolls and one
    // exactly 80 columns wide. With 81 columns the corner is another cell.
    for (const auto& [scrolls, columns, sent] :
         {std::tuple{true, 80, false}, {true, 81, true}, {false, 80, true}}) {
        ScreenWriter writer(Codes(scrolls), Palette::Colours256);
        const std::string whole(writer.Update(now, nullptr, 25, columns));
        // No token contains a capital X, so finding one means that the cell was drawn.
        EXPECT_EQ(whole.find('X') != std::string::npos, sent) << columns;
        // `now` and `before` differ in this one cell, so an update that skips it is empty.
        EXPECT_EQ(writer.Update(now, &before, 25, columns).empty(), !sent) << columns;
    }
}

TEST(ScreenWriter, MonochromeShowsBlankAttributesAsPlainBlanks) {
    Display before = Blank();
    Display now = before;
    Put(now, 1, 1, 'S', 0x00);  // shows nothing on the monochrome adapter
    Put(now, 1, 2, 'U', 0x01);
    // The step from 0x07 to 0x00 changes only visibility and sends no sequence, just a blank for
    // 'S'. Attribute 0x01 then adds the underline, and no colours appear on this palette.
    EXPECT_EQ(Change(before, now, Palette::Monochrome), "<1,1> <0><ul>U");
}

TEST(ScreenWriter, PlacesAndShapesTheCursor) {
    Display before = Blank();
    Display now = before;
    now.cursorHidden = false;
    now.cursorStart = 13;
    now.cursorEnd = 14;
    now.cursorRow = 3;
    now.cursorColumn = 7;
    // The writer has drawn `before` with a hidden cursor, so both the shape and the place are new.
    EXPECT_EQ(Change(before, now), "<normal><3,7>");
    Display block = now;
    block.cursorStart = 0;
    EXPECT_EQ(Change(now, block), "<block>");  // already in its place
    // A cursor off the screen is kept in its corner.
    Display off = now;
    off.cursorRow = 30;
    // Only the row is out of range and becomes 0; column 7 is kept, and the unchanged shape is not
    // sent.
    EXPECT_EQ(Change(now, off), "<0,7>");
}

TEST(ScreenWriter, ATurnOfTheBlinkSwitchSendsEveryCellAgain) {
    // Both screens hold the same bytes, so comparing cells alone would send nothing. With the
    // switch on, bit 7 of 0x97 means blinking, which leaves background 1, the terminal's 4.
    Display before = Blank(0x97);
    Display now = before;
    now.blinkEnabled = true;
    const std::string out = Change(before, now);
    EXPECT_EQ(out.find("<clear>"), std::string::npos);
    // Drawing the first screen ended in the last column, where the cursor's place is unknown, so
    // the redraw opens with a move.
    const std::string expectedStart = "<0,0><0><blink><fg7><bg4> ";
    EXPECT_EQ(out.substr(0, expectedStart.size()), expectedStart);
}

}  // namespace
}  // namespace pc::terminal
