// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/screen_reprint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc::terminal {
namespace {

// Checks the bytes of the reprint against screens built cell by cell. A Screen starts filled with
// one character and attribute, Put changes single cells, and Reprint draws a copy with the wanted
// blink switch and cursor into a buffer of kReprintCapacity. Sgr does the same for the sequence of
// a single attribute. The tests then look for exact sequences in the resulting string or count
// them.
struct Screen {
    Display display{};
    // Points into this object's own display, so what is written through it is what Reprint copies.
    uint8_t* cells = display.cells;
    Screen(uint8_t character, uint8_t attribute) {
        for (size_t i = 0; i < kScreenBytes; i += 2) {
            cells[i] = character;
            cells[i + 1] = attribute;
        }
    }
    void Put(int row, int column, uint8_t character, uint8_t attribute) {
        cells[(row * kScreenColumns + column) * 2] = character;
        cells[(row * kScreenColumns + column) * 2 + 1] = attribute;
    }
};

std::string Reprint(const Screen& screen, Palette palette, bool blink = false, int cursorRow = 23,
                    int cursorColumn = 0) {
    std::vector<char> storage(kReprintCapacity);
    OutputBuffer out(storage);
    Display display = screen.display;
    display.blinkEnabled = blink;
    display.cursorRow = cursorRow;
    display.cursorColumn = cursorColumn;
    AppendReprint(out, display, palette);
    // Every test that goes through here also checks that its screen fits the promised capacity.
    EXPECT_FALSE(out.Overflowed());
    // Copied into a string because the view points into `storage`, which ends with this function.
    return std::string(out.View());
}

std::string Sgr(uint8_t attribute, Palette palette, bool blink = false) {
    // With all four attributes and two-digit colours a sequence takes 28 bytes, well within this.
    char storage[64];
    OutputBuffer out(storage);
    AppendSgr(out, StyleForAttribute(attribute, palette, blink), palette);
    return std::string(out.View());
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// PC colours have blue in bit 0 and red in bit 2, the terminal's the other way round. So 0x1E
// turns foreground 14 (1110) into 11 (1011) and background 1 into 4. With 8 colours the intensity
// bit becomes bold and leaves 33 and 44.
TEST(ScreenReprint, SgrSequencesPerPalette) {
    EXPECT_EQ(Sgr(0x1E, Palette::Colours256), "\x1b[0;38;5;11;48;5;4m");
    EXPECT_EQ(Sgr(0xF4, Palette::Colours256, true), "\x1b[0;5;38;5;1;48;5;7m");
    EXPECT_EQ(Sgr(0x1E, Palette::Colours8), "\x1b[0;1;33;44m");
    EXPECT_EQ(Sgr(0x09, Palette::Monochrome), "\x1b[0;1;4m");
    EXPECT_EQ(Sgr(0x70, Palette::Monochrome), "\x1b[0;7m");
}

TEST(ScreenReprint, DrawsEveryRowFromTheLeftAndLeavesTheCursor) {
    Screen screen(' ', 0x07);
    screen.Put(1, 37, 'T', 0x07);
    const std::string out = Reprint(screen, Palette::Colours256, false, 23, 0);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u) << "starts on a cleared terminal";
    // Row 24 is addressed twice: once to draw it and once at the end, for the cursor at row 23
    // counted from 0.
    for (int row = 1; row <= kScreenRows; ++row)
        EXPECT_EQ(Count(out, "\x1b[" + std::to_string(row) + ";1H"), row == 24 ? 2u : 1u) << row;
    EXPECT_NE(out.find("\x1b[2;1H\x1b[0;38;5;7;48;5;0m" + std::string(37, ' ') + "T"),
              std::string::npos);
    EXPECT_TRUE(out.ends_with("\x1b[0m\x1b[24;1H"))
        << "attributes reset, cursor at column 1, row 24";
}

TEST(ScreenReprint, SgrOnlyWhereTheStyleChanges) {
    Screen screen(' ', 0x70);
    for (int column = 29; column < 46; ++column) screen.Put(10, column, 'x', 0x07);
    const std::string out = Reprint(screen, Palette::Colours256);
    // One per row, and two more for the highlight and the way back.
    EXPECT_EQ(Count(out, "\x1b[0;38;5;0;48;5;7m"), 26u);
    // The 25 row starts and the return at column 46 make the 26 above; only the step into the
    // highlight at column 29 selects this style.
    EXPECT_EQ(Count(out, "\x1b[0;38;5;7;48;5;0m"), 1u);
}

TEST(ScreenReprint, GlyphsAsUtf8WithBlanksFor0And255AndInvisibleCells) {
    Screen screen(' ', 0x07);
    screen.Put(0, 0, 0xC9, 0x07);  // box corner
    screen.Put(0, 1, 0x84, 0x07);  // a with diaeresis
    screen.Put(0, 2, 0x1A, 0x07);  // arrow
    screen.Put(0, 3, 0x00, 0x07);
    screen.Put(0, 4, 0xFF, 0x07);
    screen.Put(0, 5, 'X', 0x00);  // nothing shows on a monochrome screen
    screen.Put(0, 6, 'Y', 0x07);
    const std::string out = Reprint(screen, Palette::Monochrome);
    // The hidden cell and the one after it each bring an SGR sequence with the same text, because
    // the styles differ only in being invisible.
    EXPECT_NE(out.find("\x1b[1;1H\x1b[0m╔ä→  \x1b[0m \x1b[0mY"), std::string::npos);
    EXPECT_EQ(out.find('X'), std::string::npos);
}

TEST(ScreenReprint, WorstCaseScreenFitsTheBuffer) {
    Screen screen(0xDB, 0x07);
    // Neighbouring cells never share an attribute, so on the colour palettes the style changes at
    // every cell, and the full block takes three bytes in UTF-8.
    for (int i = 0; i < kScreenRows * kScreenColumns; ++i)
        screen.Put(i / kScreenColumns, i % kScreenColumns, 0xDB, i % 2 ? 0xFF : 0x88);
    for (Palette palette : {Palette::Colours256, Palette::Colours8, Palette::Monochrome}) {
        const std::string out = Reprint(screen, palette, true, 24, 79);
        EXPECT_TRUE(out.ends_with("\x1b[25;80H"));
    }
}

}  // namespace
}  // namespace pc::terminal
