// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/screen_text.h"

#include <gtest/gtest.h>

#include <string>

namespace pc::web {
namespace {

// Puts known bytes at chosen cells of a blank screen and compares the whole text that comes back.
void Put(Display& display, int row, int column, std::string_view cp437) {
    for (const char character : cp437) {
        display.cells[(row * kScreenColumns + column) * 2] = static_cast<uint8_t>(character);
        display.cells[(row * kScreenColumns + column) * 2 + 1] = 0x1F;
        ++column;
    }
}

TEST(ScreenText, RowsAsLinesInUnicodeWithoutTrailingBlanks) {
    Display display{};
    for (int cell = 0; cell < kScreenColumns * kScreenRows; ++cell) display.cells[cell * 2] = ' ';
    // The literal is split before the e, which would otherwise be read as one more digit of \xe1.
    Put(display, 0, 2,
        "Gr\x94\xe1"
        "e");                                        // umlaut and sharp s
    Put(display, 1, 0, "\xc9\xcd\xbb");              // box drawing
    // The length keeps the NUL in the string; 0 becomes the inner space, and 255 falls at the
    // row's end and is dropped.
    Put(display, 2, 0, std::string("a\0b\xff", 4));  // the blank characters
    Put(display, 24, 79, "Z");
    const std::string text = ScreenText(display);
    std::string expected = "  Gr\u00f6\u00dfe\n\u2554\u2550\u2557\na b\n";
    for (int row = 3; row < 24; ++row) expected += '\n';
    expected += std::string(79, ' ') + "Z\n";
    EXPECT_EQ(expected, text);
}

}  // namespace
}  // namespace pc::web
