// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/render_line.h"

#include <gtest/gtest.h>

#include <string>

#include "catview/document.h"
#include "catview/document_test_support.h"
#include "platform/headless/headless.h"

namespace catview {
namespace {

using testing::LoadedDocument;
using testing::StoredBlock;
using namespace std::string_literals;

std::string Characters(const LineBuffer& cells, size_t count = kLineCells) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += static_cast<char>(cells[i].character);
    return text;
}

// The characters up to the trailing blanks.
std::string Shown(const LineBuffer& cells) {
    // For a row of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // result is the empty string that the "\r" case expects.
    std::string text = Characters(cells);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

class RenderLineTest : public ::testing::Test {
protected:
    // The attribute and the contents mode are globals of the renderer, so without this a test
    // would start with what the one before it left.
    void SetUp() override {
        SetCurrentAttribute(kStartAttribute);
        SetContentsMode(false);
    }
    // googletest builds a new fixture for each test, so each has a machine of its own for the
    // blink and border calls to act on.
    pc::headless::Machine machine;
    LineBuffer cells{};
};

TEST_F(RenderLineTest, DecodesCharactersEscapesMarkersAndTabs) {
    struct Case {
        std::string stored, shown;
    } const cases[] = {
        {"plain text\r", "plain text"},
        {"\xFF\x0D-x\r", std::string(13, '-') + "x"},  // a run count of 13
        {"\xFF\x03\xFF.\r", "\xFF\xFF\xFF."},
        {"a~Zb\r", "a~Zb"},
        {"a~7Zb\r", "a~Zb"},  // a digit without a second one is dropped
        {"~#5five\r", "five"},
        {"mid~#5dle\r", "middle"},
        {"~#Xy\r", "~#Xy"},
        {"~~x\r", "~~x"},
        {"~0Cred~07\r", "red"},
        {"ab\tc\r", "ab      c"},
        {"12345678\tx\r", "12345678        x"},
        {"\r", ""},
        // Cut off by the end of the text, or without a final CR.
        {"ab", "ab"},
        {"ab~", "ab~"},
        {"ab~0", "ab~"},
        {"ab~#", "ab~#"},
        {"ab\xFF", "ab"},
        {"ab\xFF\x05", "ab"},
        {"ab\xFF\x05\r", "ab"},
    };
    // An attribute set by one case, such as "~0Cred~07", carries over into the next; that does no
    // harm here, as characters alone are compared.
    for (const Case& c : cases) {
        LoadedDocument doc(StoredBlock(c.stored, 1));
        RenderLine(0, 0, cells);
        EXPECT_EQ(Shown(cells), c.shown) << c.stored;
    }
}

TEST_F(RenderLineTest, ARunOf80BoxCharactersLeaves176Blanks) {
    // Stored as FF 50 C4 0D: 0x50 is a count of 80, and the line takes four bytes, so the next one
    // starts at 4.
    LoadedDocument doc(StoredBlock("\xFF\x50\xC4\rnext\r", 2));
    EXPECT_EQ(RenderLine(0, 0, cells), 4u);
    EXPECT_EQ(Characters(cells), std::string(80, '\xC4') + std::string(176, ' '));
    EXPECT_EQ(cells[255].attribute, kStartAttribute);
}

TEST_F(RenderLineTest, AttributeEscapesColourTheFollowingCellsAndCarryOver) {
    // Cell 0 still has the start attribute, as the first escape comes after the "a". The last
    // escape colours no character of its own line, but the blanks behind it and then the "d" of
    // the next line.
    LoadedDocument doc(StoredBlock("a~0Cb~07c~4E\rd\r", 2));
    const size_t next = RenderLine(0, 0, cells);
    EXPECT_EQ(cells[0].attribute, 0x70);
    EXPECT_EQ(cells[1].attribute, 0x0C);
    EXPECT_EQ(cells[2].attribute, 0x07);
    EXPECT_EQ(cells[3].attribute, 0x4E);  // the blanks after the last escape
    RenderLine(1, next, cells);
    EXPECT_EQ(cells[0].attribute, 0x4E);
    EXPECT_EQ(CurrentAttribute(), 0x4E);
}

TEST_F(RenderLineTest, BlinkAndBorderEscapesActOnTheScreenOnly) {
    LoadedDocument doc(StoredBlock("~1E~00a~22\r~11\r", 2));
    const size_t next = RenderLine(0, 0, cells);
    EXPECT_FALSE(pc::BlinkEnabled());
    // The border shows the low four bits of the current attribute 0x1E. That attribute itself must
    // survive ~00, ~22 and ~11.
    EXPECT_EQ(pc::BorderColour(), 0x0E);
    EXPECT_EQ(CurrentAttribute(), 0x1E);
    RenderLine(1, next, cells);
    EXPECT_TRUE(pc::BlinkEnabled());
}

TEST_F(RenderLineTest, ContentsModeReadsEscapesWithoutEffect) {
    LoadedDocument doc(StoredBlock("~#IEntry ~0C~00~22red\r", 1));
    // 0x30 is neither the start attribute nor a value in the line, so a reset and an obeyed escape
    // would both show.
    SetCurrentAttribute(0x30);
    SetContentsMode(true);
    RenderLine(0, 0, cells);
    EXPECT_EQ(Shown(cells), "Entry red");
    // Cell 8 is the "d" of "red", behind all three escapes.
    EXPECT_EQ(cells[8].attribute, 0x30);
    EXPECT_EQ(CurrentAttribute(), 0x30);
    EXPECT_TRUE(pc::BlinkEnabled());
    EXPECT_EQ(pc::BorderColour(), 0);
}

TEST_F(RenderLineTest, ALineAtOrBeyondLineCountIsBlankAndReadsNothing) {
    LoadedDocument doc(StoredBlock("only\r", 1));
    SetCurrentAttribute(0x0A);
    // Position 5 is the end of the five stored bytes and must come back unchanged.
    EXPECT_EQ(RenderLine(1, 5, cells), 5u);
    EXPECT_EQ(Characters(cells), std::string(256, ' '));
    EXPECT_EQ(cells[0].attribute, 0x0A);
}

TEST_F(RenderLineTest, CharactersBeyond256CellsAreDroppedButEscapesStillAct) {
    // The literal is split because "\x00a" would be read as one hexadecimal escape, and the s
    // suffix keeps the zero bytes in the string. A count of 0 means 256, so the first run fills
    // the buffer and the second run, the TAB and the "z" find no free cell. The line still takes
    // all its 12 bytes, CR included.
    LoadedDocument doc(
        StoredBlock("\xFF\x00"
                    "a\xFF\x00"
                    "b\t~0Cz\rnext\r"s,
                    2));
    EXPECT_EQ(RenderLine(0, 0, cells), 12u);
    EXPECT_EQ(Characters(cells), std::string(256, 'a'));
    EXPECT_EQ(CurrentAttribute(), 0x0C);
}

}  // namespace
}  // namespace catview
