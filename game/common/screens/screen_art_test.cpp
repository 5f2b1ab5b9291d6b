// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/common/screens/screen_art.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kalmo {

namespace {

using Lines = std::vector<std::string>;

// Line numbers of the well-formed source below (1-based).
constexpr int kFirstGlyphRow = 3;
constexpr int kFirstKeyRow = 29;
constexpr int kKeysMarker = 54;

// Builds a 58-line source that differs at the corners of the picture, so that a swapped row or
// column shows. It also holds a leading note, a blank line among the keys, a lower-case hex digit
// and notes after the digits.
Lines WellFormed() {
    Lines lines = {"A note for the reader.", "@glyphs"};
    // Eighty glyphs but 84 bytes, since the first and last take three bytes each in UTF-8.
    lines.push_back("┼" + std::string(78, '.') + "█");
    for (int row = 1; row < 25; ++row) lines.push_back(std::string(80, ' '));
    lines.push_back("@attributes");
    lines.push_back("g" + std::string(79, '.'));
    for (int row = 1; row < 25; ++row) lines.push_back(std::string(80, row == 24 ? 'x' : '.'));
    lines.push_back("@keys");
    lines.push_back(". 0F   blanks");
    lines.push_back("");
    lines.push_back("g 2a");
    lines.push_back("x 8C   last row");
    return lines;
}

std::string Join(const Lines& lines) {
    std::string source;
    for (const auto& line : lines) source += line + "\n";
    return source;
}

// Columns and rows count from 1: cell (80, 1) has its character at byte 158 and its attribute at
// 159.
uint8_t CharAt(const screen_art::Image& image, int column, int row) {
    return image[static_cast<size_t>(((row - 1) * 80 + column - 1) * 2)];
}
uint8_t AttrAt(const screen_art::Image& image, int column, int row) {
    return image[static_cast<size_t>(((row - 1) * 80 + column - 1) * 2 + 1)];
}

TEST(ScreenArt, GlyphsBecomeCodePage437AndKeysBecomeAttributes) {
    const auto parsed = screen_art::ParseScreenArt(Join(WellFormed()));
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(CharAt(parsed.image, 1, 1), 197);
    EXPECT_EQ(CharAt(parsed.image, 2, 1), '.');
    EXPECT_EQ(CharAt(parsed.image, 80, 1), 219);
    EXPECT_EQ(CharAt(parsed.image, 80, 25), ' ');
    EXPECT_EQ(AttrAt(parsed.image, 1, 1), 0x2A);
    EXPECT_EQ(AttrAt(parsed.image, 2, 1), 0x0F);
    // The end of row 24 and the start of row 25 are neighbours in the image but have different
    // keys, which catches an offset by one cell.
    EXPECT_EQ(AttrAt(parsed.image, 80, 24), 0x0F);
    EXPECT_EQ(AttrAt(parsed.image, 1, 25), 0x8C);
    EXPECT_EQ(AttrAt(parsed.image, 80, 25), 0x8C);

    // The same source with carriage returns must give an identical image.
    std::string crlf;
    for (const auto& line : WellFormed()) crlf += line + "\r\n";
    const auto fromCrlf = screen_art::ParseScreenArt(crlf);
    ASSERT_TRUE(fromCrlf.ok) << fromCrlf.error;
    EXPECT_EQ(fromCrlf.image, parsed.image);
}

TEST(ScreenArt, MalformedSourcesNameTheLineAndTheFault) {
    struct Case {
        const char* what;
        std::function<void(Lines&)> spoil;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"no glyph section", [](Lines& l) { l[1] = "@glyph"; }, 59, "no @glyphs section"},
        {"short glyph row", [](Lines& l) { l[4].pop_back(); }, kFirstGlyphRow + 2,
         "row has 79 glyphs, expected 80"},
        {"long glyph row", [](Lines& l) { l[2] += "░"; }, kFirstGlyphRow,
         "row has 81 glyphs, expected 80"},
        {"glyph outside code page 437", [](Lines& l) { l[5].replace(10, 1, "€"); },
         kFirstGlyphRow + 3, "column 11: \"€\" is not a code page 437 glyph"},
        {"tab in the art", [](Lines& l) { l[5][0] = '\t'; }, kFirstGlyphRow + 3,
         "column 1: \"\t\" is not"},
        {"missing glyph row", [](Lines& l) { l.erase(l.begin() + 10); }, kFirstKeyRow - 2,
         "@glyphs ends before its 25th row"},
        {"extra glyph row", [](Lines& l) { l.insert(l.begin() + 10, std::string(80, ' ')); },
         kFirstKeyRow - 1, "expected @attributes after 25 rows"},
        {"missing key section", [](Lines& l) { l[kKeysMarker - 1] = "keys"; }, kKeysMarker,
         "expected @keys after 25 rows"},
        {"short attribute row", [](Lines& l) { l[kFirstKeyRow].pop_back(); }, kFirstKeyRow + 1,
         "row has 79 keys, expected 80"},
        {"unknown key", [](Lines& l) { l[kFirstKeyRow + 3][40] = 'z'; }, kFirstKeyRow + 4,
         "column 41: key 'z' is not in @keys"},
        {"key without blank", [](Lines& l) { l[kKeysMarker + 2] = "g2A"; }, kKeysMarker + 3,
         "expected a key"},
        {"bad hex digit", [](Lines& l) { l[kKeysMarker + 2] = "g 2G"; }, kKeysMarker + 3,
         "expected a key"},
        {"three hex digits", [](Lines& l) { l[kKeysMarker + 2] = "g 2A0"; }, kKeysMarker + 3,
         "expected a key"},
        {"key given twice", [](Lines& l) { l.push_back("g 07"); }, kKeysMarker + 5,
         "key 'g' is given twice"},
    };
    for (const auto& c : cases) {
        Lines lines = WellFormed();
        c.spoil(lines);
        const auto parsed = screen_art::ParseScreenArt(Join(lines));
        EXPECT_FALSE(parsed.ok) << c.what;
        EXPECT_EQ(parsed.errorLine, c.line) << c.what;
        // Only a part of the message has to match, so an entry may give just its start.
        EXPECT_NE(parsed.error.find(c.message), std::string::npos)
            << c.what << ": " << parsed.error;
    }
}

}  // namespace

}  // namespace kalmo
