// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/common/stored_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/pc/machine.h"
#include "toolkit/cursor.h"
#include "toolkit/video.h"

namespace kalmo {

namespace {

// Checks the four stored pictures as plain data, and then that ShowScreen copies them unchanged to
// the screen. The helpers address cells by column and row, counted from 1, and compare rectangles,
// texts or sets of attributes with what is expected. Exact values are required where text and
// frames stand, while the freely drawn parts are held only to a place, a set of characters and a
// set of colours. The last test needs a headless machine; the others read the images directly.
constexpr uint8_t kDot = 250;
constexpr uint8_t kCross = 197;
// Both characters that count as a dot, as in IsDot. The full stop is no hex digit, so it ends the
// escape before it.
const std::string kDots = "\xFA.";
const std::string kSingleLines = "\xDA\xC4\xBF\xB3\xC0\xD9";  // ┌─┐│└┘
const std::string kBlocks = "\xDB\xDC\xDF\xDD\xDE";           // █▄▀▌▐

// The character is the first of the two bytes of a cell. Cell (80, 25) gives (24 * 80 + 79) * 2 =
// 3998, and Attr reads the last byte of the image, 3999.
uint8_t Char(const ScreenImage& s, int column, int row) {
    return s[static_cast<size_t>(((row - 1) * 80 + column - 1) * 2)];
}
uint8_t Attr(const ScreenImage& s, int column, int row) {
    return s[static_cast<size_t>(((row - 1) * 80 + column - 1) * 2 + 1)];
}
// Collects the raw code page 437 bytes. The count must stay within the row, as a longer run would
// read on into the next one.
std::string Chars(const ScreenImage& s, int column, int row, int count) {
    std::string text;
    for (int x = column; x < column + count; ++x) text += static_cast<char>(Char(s, x, row));
    return text;
}
bool IsBlank(uint8_t ch) { return ch == ' '; }
bool IsDot(uint8_t ch) { return ch == kDot || ch == '.'; }

// A rectangle of cells and what every cell in it may hold: characters from
// `chars` (any when empty) in one of `attrs`.
struct Region {
    const char* what;
    int left, top, right, bottom;
    std::string chars;
    std::vector<uint8_t> attrs;
};

// Goes through every cell of every region, and regions may overlap. An empty attrs list would
// accept nothing, unlike an empty chars.
void ExpectRegions(const ScreenImage& s, const std::vector<Region>& regions) {
    for (const auto& r : regions) {
        int faults = 0;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) {
                const uint8_t ch = Char(s, x, y), attr = Attr(s, x, y);
                const bool charOk =
                    r.chars.empty() || r.chars.find(static_cast<char>(ch)) != std::string::npos;
                const bool attrOk =
                    std::find(r.attrs.begin(), r.attrs.end(), attr) != r.attrs.end();
                // The counter rises only on a faulty cell, so a region reports its first three
                // faults and then stays quiet. The character is printed in decimal and the
                // attribute in hex.
                if ((!charOk || !attrOk) && ++faults <= 3)
                    ADD_FAILURE() << r.what << ": cell (" << x << ", " << y << ") holds " << int(ch)
                                  << " in " << std::hex << int(attr);
            }
    }
}

struct Placed {
    int column, row;
    std::string text;
    uint8_t attr;
};

// Compares the characters as one string, then the colour of each cell, so a text in two colours
// has to be given as two entries.
void ExpectTexts(const ScreenImage& s, const std::vector<Placed>& texts) {
    for (const auto& t : texts) {
        EXPECT_EQ(Chars(s, t.column, t.row, static_cast<int>(t.text.size())), t.text);
        for (int i = 0; i < static_cast<int>(t.text.size()); ++i)
            EXPECT_EQ(Attr(s, t.column + i, t.row), t.attr)
                << t.text << " at column " << t.column + i;
    }
}

// Cells of a rectangle that are neither blanks nor dots.
std::vector<std::pair<int, int>> DrawnCells(const ScreenImage& s, int left, int top, int right,
                                            int bottom) {
    // The pairs are column and row, listed row by row from the left. A blank counts as not drawn
    // even when its background is coloured.
    std::vector<std::pair<int, int>> cells;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (!IsBlank(Char(s, x, y)) && !IsDot(Char(s, x, y))) cells.emplace_back(x, y);
    return cells;
}

// Gathers the distinct colours of the cells, so a test can compare the whole set at once and
// notice a missing colour as well as a foreign one.
std::set<uint8_t> AttrsOf(const ScreenImage& s, const std::vector<std::pair<int, int>>& cells) {
    std::set<uint8_t> attrs;
    for (auto [x, y] : cells) attrs.insert(Attr(s, x, y));
    return attrs;
}

bool RowHasText(const ScreenImage& s, int left, int right, int row) {
    return !DrawnCells(s, left, row, right, row).empty();
}

TEST(FarewellScreen, TextsAndSeparatorsStandWhereTheProgramExpectsThem) {
    const auto& s = FarewellScreen;
    ExpectTexts(s, {{38, 2, "Thank you for playing ", 0x0F},
                    {60, 2, "Kalmo", 0x0A},
                    {3, 15, "Please copy this game and share it with all your friends.", 0x0E}});
    // The separators begin further right from row to row, at 23, 28 and 32, because the emblem on
    // the left takes up the columns before them.
    ExpectRegions(s, {{"separator row 3", 23, 3, 80, 3, "\xC4", {0x0F}},
                      {"separator row 8", 28, 8, 80, 8, "\xC4", {0x0F}},
                      {"separator row 13", 32, 13, 80, 13, "\xC4", {0x0F}}});

    const auto paragraph = DrawnCells(s, 28, 4, 80, 7);
    EXPECT_EQ(AttrsOf(s, paragraph), (std::set<uint8_t>{0x0A, 0x0F}));
    int names = 0;
    // Finds the first cell of each run in 0x0A. At column 28 the left neighbour is not looked at,
    // since it belongs to the emblem, which may use the same colour.
    for (auto [x, y] : paragraph)
        if (Attr(s, x, y) == 0x0A && (x == 28 || Attr(s, x - 1, y) != 0x0A)) {
            EXPECT_EQ(Chars(s, x, y, 5), "Kalmo");
            // The cell after the five letters must have another colour, so the highlight ends
            // exactly with the word.
            EXPECT_NE(Attr(s, x + 5, y), 0x0A);
            ++names;
        }
    EXPECT_GE(names, 1);
    // The colours above would also match if a row were empty, so each row is checked for some
    // text.
    for (int row = 4; row <= 7; ++row)
        EXPECT_TRUE(RowHasText(s, 28, 80, row)) << "paragraph row " << row;

    EXPECT_EQ(AttrsOf(s, DrawnCells(s, 32, 9, 69, 12)), (std::set<uint8_t>{0x07, 0x08}));
    for (int row = 9; row <= 12; ++row)
        EXPECT_TRUE(RowHasText(s, 32, 69, row)) << "contact row " << row;
    EXPECT_EQ(AttrsOf(s, DrawnCells(s, 3, 17, 76, 18)), (std::set<uint8_t>{0x08}));
    for (int row = 17; row <= 18; ++row)
        EXPECT_TRUE(RowHasText(s, 3, 76, row)) << "invitation row " << row;
}

TEST(FarewellScreen, EmblemIsDrawnInGreensAndGreysAndTheRestIsBlankOnBlack) {
    const auto& s = FarewellScreen;
    // The emblem shares rows with the separator of row 3 and the paragraph.
    std::vector<std::pair<int, int>> emblem;
    for (int row = 2; row <= 13; ++row) {
        // The emblem's right limit gives way to its neighbours: column 22 before the separator of
        // row 3, 27 before the paragraph and separator that start at 28, and 30 on the lower rows,
        // where the next text starts at 32.
        const int right = row == 3 ? 22 : row <= 8 ? 27 : 30;
        const auto cells = DrawnCells(s, 1, row, right, row);
        emblem.insert(emblem.end(), cells.begin(), cells.end());
    }
    // No other colour may occur in the emblem. The six listed in the second loop must all occur,
    // while the remaining five are optional.
    const std::set<uint8_t> allowed = {0x02, 0x0A, 0x2A, 0x28, 0x07, 0x08,
                                       0x7E, 0x7F, 0x0C, 0x4C, 0x04};
    const auto used = AttrsOf(s, emblem);
    for (uint8_t attr : used) EXPECT_TRUE(allowed.count(attr)) << std::hex << int(attr);
    for (int attr : {0x02, 0x0A, 0x2A, 0x28, 0x07, 0x08})
        EXPECT_TRUE(used.count(static_cast<uint8_t>(attr))) << std::hex << attr;

    struct Box {
        int left, top, right, bottom;
    };
    // Everything drawn lies in the emblem, the texts or the separators.
    const Box drawnAreas[] = {{1, 2, 30, 13},  {38, 2, 64, 2},   {23, 3, 80, 3},  {28, 4, 80, 8},
                              {32, 9, 69, 12}, {32, 13, 80, 13}, {3, 15, 59, 15}, {3, 17, 76, 18}};
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) {
            // A cell in none of the areas must be a blank with a black background. Its foreground
            // may be anything, as it does not show on a blank.
            const bool inside =
                std::any_of(std::begin(drawnAreas), std::end(drawnAreas), [&](const Box& b) {
                    return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
                });
            if (inside) continue;
            EXPECT_TRUE(IsBlank(Char(s, x, y)) && (Attr(s, x, y) & 0xF0) == 0)
                << "cell (" << x << ", " << y << ")";
        }
}

TEST(HighscoreBackdrop, TitleFieldLegendAndShadows) {
    const auto& s = HighscoreBackdrop;
    // The regions of the field cover only its border, one cell wide; the ten letter boxes inside
    // are checked below. The legend's shadow leaves the character open and fixes only the
    // attribute.
    ExpectRegions(s, {{"field top", 1, 1, 52, 1, " ", {0x17}},
                      {"field bottom", 1, 5, 52, 5, " ", {0x17}},
                      {"field left", 1, 2, 1, 4, " ", {0x17}},
                      {"field right", 52, 2, 52, 4, " ", {0x17}},
                      {"shadow under the field", 1, 6, 54, 6, "\xDF", {0x08}},
                      {"legend top", 55, 1, 79, 1, kSingleLines, {0x30}},
                      {"legend bottom", 55, 7, 79, 7, kSingleLines, {0x30}},
                      {"legend left", 55, 2, 55, 6, kSingleLines, {0x30}},
                      {"legend right", 79, 2, 79, 6, kSingleLines, {0x30}},
                      {"legend shadow right", 80, 1, 80, 8, "", {0x08}},
                      {"legend shadow below", 53, 8, 80, 8, "", {0x08}}});
    const std::string title = "HIGHSCORES";
    for (int k = 0; k < 10; ++k) {
        // The boxes are five columns wide and stand side by side: the first fills columns 2 to 6
        // and the tenth 47 to 51, just inside the border at column 52.
        const int x = 2 + 5 * k;
        SCOPED_TRACE(title.substr(static_cast<size_t>(k), 1));
        EXPECT_EQ(Chars(s, x, 2, 5), "\xDA\xC4\xC4\xC4\xBF");
        EXPECT_EQ(Chars(s, x, 3, 5),
                  std::string("\xB3 ") + title[static_cast<size_t>(k)] + " \xB3");
        EXPECT_EQ(Chars(s, x, 4, 5), "\xC0\xC4\xC4\xC4\xD9");
        // Frame, inside and letter have three different attributes, so row 3 of a box is checked
        // cell by cell.
        ExpectRegions(s, {{"box top", x, 2, x + 4, 2, "", {0x1B}},
                          {"box bottom", x, 4, x + 4, 4, "", {0x1B}},
                          {"box sides", x, 3, x, 3, "", {0x1B}},
                          {"box sides", x + 4, 3, x + 4, 3, "", {0x1B}},
                          {"box inside", x + 1, 3, x + 1, 3, "", {0x10}},
                          {"box inside", x + 3, 3, x + 3, 3, "", {0x10}},
                          {"box letter", x + 2, 3, x + 2, 3, "", {0x1F}}});
    }
    // The first line is the only one in 0x3F; the others keep the legend's own 0x30.
    ExpectTexts(s, {{56, 2, "F1  = single players", 0x3F},
                    {56, 3, "F2  = double players", 0x30},
                    {56, 4, "F3  = triple players", 0x30},
                    {56, 5, "F4  = quadruple players", 0x30},
                    {56, 6, "ESC = main menu", 0x30}});
    // What the texts leave free up to column 78 must be blank. The first three have 20 characters
    // and end at column 75, the fourth has 23 and fills its line, and the last ends at column 70.
    ExpectRegions(s, {{"legend line ends", 76, 2, 78, 4, " ", {0x30}},
                      {"legend line end", 71, 6, 78, 6, " ", {0x30}}});
}

TEST(HighscoreBackdrop, DotsColumnHeadsAndListBands) {
    const auto& s = HighscoreBackdrop;
    ExpectRegions(s, {{"dots row 7", 1, 7, 52, 7, " " + kDots, {0x0F}},
                      {"dots row 8", 1, 8, 52, 8, " " + kDots, {0x0F}},
                      {"dots row 25", 1, 25, 80, 25, " " + kDots, {0x0F}}});
    // The regions above also accept plain blanks, so each of these rows must show at least one dot
    // in its first 52 columns.
    for (int row : {7, 8, 25})
        EXPECT_NE(Chars(s, 1, row, 52).find_first_of(kDots), std::string::npos) << row;

    std::string heads(80, ' ');
    // Each replacement is as long as the word it puts in, so the row keeps its 80 characters.
    // Positions count from 0 here: index 3 is column 4, where the points band of the list starts
    // as well.
    heads.replace(3, 6, "points")
        .replace(13, 5, "lines")
        .replace(19, 5, "names")
        .replace(71, 4, "date");
    EXPECT_EQ(Chars(s, 1, 9, 80), heads);
    // The bands of the list cover all 80 columns without a gap on rows 10 to 24. They hold only
    // blanks, so the picture gives the colours and no entries.
    ExpectRegions(s, {{"head row start", 1, 9, 3, 9, "", {0x1F}},
                      {"heads", 4, 9, 75, 9, "", {0x1B}},
                      {"head row end", 76, 9, 80, 9, "", {0x1F}},
                      {"positions", 1, 10, 3, 24, " ", {0x70}},
                      {"points", 4, 10, 13, 24, " ", {0x8E}},
                      {"lines", 14, 10, 19, 24, " ", {0x8A}},
                      {"names", 20, 10, 71, 24, " ", {0x8B}},
                      {"date", 72, 10, 79, 24, " ", {0x8C}},
                      {"scroll marks", 80, 10, 80, 24, " ", {0x70}}});
}

TEST(MenuBackdrop, LogoOverDarkSkyThenBarsColonnadeAndPlaque) {
    const auto& s = MenuBackdrop;
    const std::string sky = " " + kDots;
    // The sky regions frame the area of the logo, columns 8 to 72 and rows 3 to 14. Sky may also
    // show through inside it, which the loop below allows for.
    ExpectRegions(s, {{"sky above the logo", 1, 1, 80, 2, sky, {0x00, 0x0F}},
                      {"sky left of the logo", 1, 3, 7, 14, sky, {0x00, 0x0F}},
                      {"sky right of the logo", 73, 3, 80, 14, sky, {0x00, 0x0F}},
                      {"upper bar", 1, 15, 80, 15, "\xDB", {0x08}},
                      {"lower bar", 1, 25, 80, 25, "\xDB", {0x08}},
                      {"plaque frame top", 25, 19, 56, 19, kBlocks, {0x18}},
                      {"plaque frame bottom", 25, 21, 56, 21, kBlocks, {0x18}},
                      {"plaque frame left", 25, 20, 25, 20, kBlocks, {0x18}},
                      {"plaque frame right", 56, 20, 56, 20, kBlocks, {0x18}},
                      {"plaque text", 26, 20, 55, 20, "", {0x12, 0x1A, 0x17}}});
    for (int y = 1; y <= 14; ++y)
        for (int x = 1; x <= 80; ++x) {
            const uint8_t ch = Char(s, x, y), attr = Attr(s, x, y);
            // Sky is either a dot in 0x0F or a blank in 0x00. Any other cell is taken for logo and
            // must have both its place and its colours.
            if (IsDot(ch) && attr == 0x0F) continue;
            if (IsBlank(ch) && attr == 0x00) continue;
            EXPECT_TRUE(x >= 8 && x <= 72 && y >= 3)
                << "logo outside its place at (" << x << ", " << y << ")";
            EXPECT_TRUE(attr == 0x17 || attr == 0x70 || attr == 0x18)
                << "logo colour " << std::hex << int(attr);
        }
    std::set<uint8_t> logoAttrs;
    for (int y = 3; y <= 14; ++y)
        for (int x = 8; x <= 72; ++x) logoAttrs.insert(Attr(s, x, y));
    // The two sky colours are taken out, and what remains must be exactly the three logo colours,
    // so none of them may be missing.
    logoAttrs.erase(0x00);
    logoAttrs.erase(0x0F);
    EXPECT_EQ(logoAttrs, (std::set<uint8_t>{0x17, 0x70, 0x18}));
    std::set<uint8_t> textAttrs;
    for (int x = 26; x <= 55; ++x) textAttrs.insert(Attr(s, x, 20));
    // The region above allows three attributes for the plaque text, so a count of three means that
    // each of them is used.
    EXPECT_EQ(textAttrs.size(), 3u);
    EXPECT_TRUE(RowHasText(s, 26, 55, 20));

    // The colonnade: four pillars, dark grey stone on black with a few bright dots.
    const std::string stone = "\xB0\xB1\xB2\xDB\xDC\xDF ";
    for (int y = 16; y <= 24; ++y)
        for (int x = 1; x <= 80; ++x) {
            // Leaves out the plaque, which covers the middle of the colonnade and was checked as
            // regions above.
            if (y >= 19 && y <= 21 && x >= 25 && x <= 56) continue;
            const uint8_t ch = Char(s, x, y), attr = Attr(s, x, y);
            if (IsDot(ch))
                EXPECT_EQ(attr, 0x0F) << x << ", " << y;
            else if (IsBlank(ch))
                EXPECT_EQ(attr & 0xF0, 0) << x << ", " << y;
            else
                EXPECT_TRUE(stone.find(static_cast<char>(ch)) != std::string::npos && attr == 0x08)
                    << x << ", " << y;
        }
    for (int y = 18; y <= 22; ++y) {
        const std::string row = Chars(s, 1, y, 80);
        // One row of a pillar: seven cells that go from light shading to a full block and back
        // again.
        const std::string shaft = "\xB0\xB1\xB2\xDB\xB2\xB1\xB0";
        int pillars = 0;
        // Starts each new search one cell after the last match, so neighbouring pillars are
        // counted one by one. Rows 19 to 21 are included, where a plaque that covered part of a
        // shaft would lower the count.
        for (size_t at = row.find(shaft); at != std::string::npos; at = row.find(shaft, at + 1))
            ++pillars;
        EXPECT_EQ(pillars, 4) << "row " << y;
    }
}

TEST(GameBackdrop, NightSkyAboveRaggedGroundWithTextAndPauseHintPlace) {
    const auto& s = GameBackdrop;
    int stars = 0;
    for (int y = 1; y <= 18; ++y)
        for (int x = 1; x <= 80; ++x) {
            const uint8_t ch = Char(s, x, y), attr = Attr(s, x, y);
            // Above row 19 there are only stars and plain sky, each in its own colour, so ground
            // that reached up too far would fail here.
            if (IsDot(ch)) {
                EXPECT_EQ(attr, 0x1E);
                ++stars;
            } else {
                EXPECT_TRUE(IsBlank(ch) && attr == 0x17) << x << ", " << y;
            }
        }
    EXPECT_GT(stars, 5);

    std::set<int> tops;
    int groundCells = 0, brightCells = 0;
    for (int x = 1; x <= 80; ++x) {
        // Goes down from row 19 to the first cross in the column, which is the surface of the
        // ground; the cells passed on the way must still be sky. A column without any cross ends
        // at 26 and fails the limit of 22.
        int top = 19;
        while (top <= 25 && Char(s, x, top) != kCross) {
            EXPECT_TRUE(IsBlank(Char(s, x, top)) ? Attr(s, x, top) == 0x17
                                                 : Attr(s, x, top) == 0x1E)
                << x;
            ++top;
        }
        EXPECT_LE(top, 22) << "column " << x;
        tops.insert(top);
        for (int y = top; y <= 25; ++y) {
            // The text on row 24 is set into the ground in columns 3 to 37 and is checked
            // separately below. These cells do not enter the two counts either.
            if (y == 24 && x >= 3 && x <= 37) continue;
            EXPECT_EQ(Char(s, x, y), kCross) << x << ", " << y;
            EXPECT_TRUE(Attr(s, x, y) == 0x17 || Attr(s, x, y) == 0x1B) << x << ", " << y;
            ++groundCells;
            if (Attr(s, x, y) == 0x1B) ++brightCells;
        }
    }
    // The set holds each height once, so two different heights are enough to show that the edge is
    // not level.
    EXPECT_GE(tops.size(), 2u) << "the upper edge is ragged";
    EXPECT_GT(brightCells, 0);
    // Bright crosses must make up less than a tenth of the ground. Multiplying avoids the rounding
    // of an integer division: 40 of 400 cells would already fail.
    EXPECT_LT(brightCells * 10, groundCells);

    ExpectRegions(s, {{"text set into the ground", 3, 24, 37, 24, "", {0x1B}},
                      {"place of the pause hint", 65, 24, 73, 24, "\xC5", {0x17}}});
    // The 35 cells are exactly the width of the text: the first must be a letter and the last must
    // not be a cross. The crosses in between stand for its blanks.
    const std::string text = Chars(s, 3, 24, 35);
    EXPECT_EQ(text.find(' '), std::string::npos) << "blanks are shown as crosses";
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(text.front())));
    EXPECT_NE(static_cast<uint8_t>(text.back()), kCross);
}

TEST(ShowScreen, CopiesTheWholeImageAndLeavesTheCursorAlone) {
    for (const auto adapter : {pc::Adapter::Colour, pc::Adapter::Monochrome}) {
        pc::headless::Machine machine({.adapter = adapter});
        VideoInit();
        // The colour and the monochrome text screen lie in different segments, so the copy is read
        // back from the one that belongs to the adapter.
        const uint16_t segment = adapter == pc::Adapter::Colour ? 0xB800 : 0xB000;
        // Puts the cursor away from the corner, so a change made by ShowScreen would show in the
        // comparison at the end.
        SetCursorPos(17, 9);
        const auto cursorBefore = machine.Cursor();
        for (const ScreenImage* image :
             {&FarewellScreen, &HighscoreBackdrop, &MenuBackdrop, &GameBackdrop}) {
            // Fills the whole screen before each picture, so that nothing left over from the one
            // before can pass for a copied cell.
            for (int row = 1; row <= 25; ++row)
                WriteText(1, static_cast<uint8_t>(row), 0x4E, std::string(80, 'x'));
            // Offset 4000 is the first byte after 25 rows of 80 cells at two bytes each. A copy
            // that ran too long would overwrite this mark.
            pc::PokeByte(segment, 4000, 0x5A);
            ShowScreen(*image);
            // Counts the differing bytes first, so a failed copy gives one message per picture and
            // not up to 4000.
            int differing = 0;
            for (uint16_t offset = 0; offset < 4000; ++offset)
                if (pc::PeekByte(segment, offset) != (*image)[offset]) ++differing;
            EXPECT_EQ(differing, 0);
            EXPECT_EQ(pc::PeekByte(segment, 4000), 0x5A) << "nothing is written past the screen";
        }
        const auto cursorAfter = machine.Cursor();
        EXPECT_EQ(cursorAfter.row, cursorBefore.row);
        EXPECT_EQ(cursorAfter.column, cursorBefore.column);
        EXPECT_EQ(cursorAfter.startLine, cursorBefore.startLine);
        EXPECT_EQ(cursorAfter.endLine, cursorBefore.endLine);
    }
}

}  // namespace

}  // namespace kalmo
