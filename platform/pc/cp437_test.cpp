// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/cp437.h"

#include <gtest/gtest.h>

namespace {

// Checks the code page table in both directions, from bytes to UTF-8 and from typed text back to
// bytes.
TEST(Cp437, GlyphsOfTheCharactersTheProgramsDraw) {
    EXPECT_EQ(pc::Cp437ToUtf8("\xB0\xDB\xC5\xC4\x18\x19\x1A\x1B\xFA\xF0\x84\x8E\xE1"),
              "░█┼─↑↓→←·≡äÄß");
    EXPECT_EQ(pc::Cp437Glyph(0), U' ');
    EXPECT_EQ(pc::Cp437Glyph(255), U' ');
}

TEST(Cp437, TypedUnicodeFindsItsCharacterBack) {
    EXPECT_EQ(pc::Utf8ToCp437("Größe €"),
              "Gr\x94\xE1"
              "e ?");
    // 0 and 255 stay out of the round trip: both show as a blank, which comes back as 32.
    for (int c = 1; c < 255; ++c) {
        const auto back = pc::Cp437FromUnicode(pc::Cp437Glyph(static_cast<uint8_t>(c)));
        ASSERT_TRUE(back.has_value()) << c;
        if (c != 32) {
            EXPECT_EQ(*back, c) << c;
        }
    }
}

}  // namespace
