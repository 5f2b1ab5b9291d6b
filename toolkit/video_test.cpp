// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/video.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"

namespace kalmo {

namespace {

// Checks the video functions against the memory of a headless machine, mostly through its row,
// character and attribute readers. The fixture's machine is a member, so it exists before SetUp
// calls VideoInit, which needs its BIOS data. The monochrome test stands outside the fixture
// because it builds a machine with another adapter.
class VideoTest : public ::testing::Test {
protected:
    void SetUp() override { VideoInit(); }
    pc::headless::Machine machine;
};

TEST_F(VideoTest, ColourAdapterWritesToB800) {
    EXPECT_EQ(VideoSegment, 0xB800);
    EXPECT_EQ(ScreenColumns, 80);
    PutCell(2, 1, 0x1E, 'x');
    // Cell (2, 1) is the second on the page: character at offset 2, attribute at 3.
    EXPECT_EQ(pc::PeekByte(0xB800, 2), 'x');
    EXPECT_EQ(pc::PeekByte(0xB800, 3), 0x1E);
}

TEST(VideoMono, MonochromeAdapterWritesToB000) {
    pc::headless::Machine machine({.adapter = pc::Adapter::Monochrome});
    VideoInit();
    EXPECT_EQ(VideoSegment, 0xB000);
    WriteText(1, 1, 0x07, "m");
    EXPECT_EQ(pc::PeekByte(0xB000, 0), 'm');
}

TEST_F(VideoTest, WriteTextWritesAtMostEightyCellsAndWrapsIntoTheNextRow) {
    // The cut at 80 fills row 3 exactly, so row 4 must stay blank.
    WriteText(1, 3, 0x70, std::string(100, 'a'));
    EXPECT_EQ(machine.Row(3), std::string(80, 'a'));
    EXPECT_EQ(machine.CharAt(1, 4), ' ');
    // Columns 75 to 80 take six digits and the other four go on in row 6, where column 4 holds the
    // last.
    WriteText(75, 5, 0x1F, "0123456789");
    EXPECT_EQ(machine.Row(5).substr(74), "012345");
    EXPECT_EQ(machine.Row(6).substr(0, 5), "6789 ");
    EXPECT_EQ(machine.AttrAt(4, 6), 0x1F);
    WriteText(1, 7, 0x4F, "");
    EXPECT_EQ(machine.AttrAt(1, 7), 0x07);
}

TEST_F(VideoTest, WriteCharsAndSetAttributesTouchOnlyTheirHalfOfACell) {
    SetAttributes(10, 2, 0x8E, 5);
    WriteChars(10, 2, "abc");
    EXPECT_EQ(machine.Row(2).substr(9, 5), "abc  ");
    for (int x = 10; x < 15; ++x) EXPECT_EQ(machine.AttrAt(x, 2), 0x8E);
    EXPECT_EQ(machine.AttrAt(15, 2), 0x07);
    SetAttributes(10, 2, 0x11, 0);
    EXPECT_EQ(machine.AttrAt(10, 2), 0x8E);
    PutCell(1, 9, 0x99, 219);
    EXPECT_EQ(ReadScreenChar(1, 9), 219);
}

TEST_F(VideoTest, WriteHotkeyLabelDrawsHotkeysInTheirOwnAttribute) {
    struct Case {
        const char* label;
        const char* shown;
        const char* hot;  // 'h' where the cell takes hotAttr
    } cases[] = {
        {" ^quit ", " quit ", " h    "},
        {"^1 Player", "1 Player", "h       "},
        {"^^x", "^x", "h "},
        {" 14 ", " 14 ", "    "},
        {"^a^b", "ab", "hh"},
    };
    for (const auto& c : cases) {
        // The dots show an overrun: the comparison below takes one cell more than the label should
        // fill.
        WriteText(1, 12, 0x07, std::string(20, '.'));
        WriteHotkeyLabel(1, 12, 0x70, 0x74, c.label);
        const std::string shown = c.shown;
        EXPECT_EQ(machine.Row(12).substr(0, shown.size() + 1), shown + ".") << c.label;
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(machine.AttrAt(static_cast<int>(i + 1), 12), c.hot[i] == 'h' ? 0x74 : 0x70)
                << c.label << " cell " << i;
    }
}

TEST_F(VideoTest, SaveAndRestoreRectCopyOrMoveARectangle) {
    // Row y gets its own letter and attribute y, from 'b' in row 1 to 'f' in row 5, so a copied
    // cell tells which row it came from.
    for (uint8_t y = 1; y <= 5; ++y)
        WriteText(1, y, y, std::string(20, static_cast<char>('a' + y)));
    std::vector<uint8_t> buffer(10 * 3 * 2);
    SaveRect(5, 1, 14, 3, buffer.data());
    const std::string row1 = machine.Row(1);
    // Puts rows 1 to 3 back one row lower. Row 4 then shows ten 'd' from row 3 between its own
    // 'e', while rows 1 and 5 must not change.
    RestoreRect(5, 2, 14, 4, buffer.data());
    EXPECT_EQ(machine.Row(1), row1);
    EXPECT_EQ(machine.Row(2).substr(0, 20), "cccc" + std::string(10, 'b') + "cccccc");
    EXPECT_EQ(machine.Row(4).substr(0, 20), "eeee" + std::string(10, 'd') + "eeeeee");
    EXPECT_EQ(machine.AttrAt(5, 2), 1);
    EXPECT_EQ(machine.Row(5).substr(0, 20), std::string(20, 'f'));
    // Back in the original place, the same buffer gives row 2 its 'c' cells again.
    RestoreRect(5, 1, 14, 3, buffer.data());
    EXPECT_EQ(machine.Row(2).substr(0, 20), "cccc" + std::string(10, 'c') + "cccccc");
}

}  // namespace

}  // namespace kalmo
