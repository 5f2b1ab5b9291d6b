// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/cell_style.h"

#include <gtest/gtest.h>

#include <utility>

namespace pc::terminal {
namespace {

CellStyle Colours(uint8_t foreground, uint8_t background, bool bold = false, bool blink = false) {
    CellStyle style;
    style.foreground = foreground;
    style.background = background;
    style.bold = bold;
    style.blink = blink;
    return style;
}

// The colours keep their defaults of 7 on 0. As the comparison covers them too, the monochrome
// cases also check that the style leaves the colours alone.
CellStyle Mono(bool bold, bool blink, bool underline, bool reverse, bool invisible = false) {
    CellStyle style;
    style.bold = bold;
    style.blink = blink;
    style.underline = underline;
    style.reverse = reverse;
    style.invisible = invisible;
    return style;
}

TEST(CellStyle, PcColoursInAnsiOrder) {
    // Indexed by the PC colour: blue, 1, becomes 4 and red, 4, becomes 1. The second half is the
    // first plus 8, as the bright bit passes through unchanged.
    const uint8_t expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    // The cast makes a failure print the colour as a number; a uint8_t would go out as a
    // character.
    for (uint8_t pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColour(pc), expected[pc]) << int(pc);
}

TEST(CellStyle, AttributesOnEachPalette) {
    // Several attributes appear twice to show what one input alone changes. 1Eh is 11 on 4 with
    // 256 colours, but 3 on 4 with bold where there are eight. F4h moves from background 15 to
    // background 7 with blink once blinking is enabled. C7h expects the same style either way,
    // because with eight colours a bright background and a blinking cell both end up as blink. The
    // invisible cases expect neither bold nor blink even for 08h and 80h, as that style is
    // returned before those bits are read.
    const struct {
        uint8_t attribute;
        Palette palette;
        bool blinkEnabled;
        CellStyle expected;
    } cases[] = {
        // 256 colours: all 16 on both sides, bit 7 as the program set it.
        {0x1E, Palette::Colours256, false, Colours(11, 4)},
        {0x70, Palette::Colours256, false, Colours(0, 7)},
        {0xF4, Palette::Colours256, false, Colours(1, 15)},
        {0xF4, Palette::Colours256, true, Colours(1, 7, false, true)},
        // 8 colours: bright foreground as bold, bright background as blink.
        {0x1E, Palette::Colours8, false, Colours(3, 4, true)},
        {0xC7, Palette::Colours8, false, Colours(7, 1, false, true)},
        {0xC7, Palette::Colours8, true, Colours(7, 1, false, true)},
        // Monochrome adapter.
        {0x07, Palette::Monochrome, false, Mono(false, false, false, false)},
        {0x0F, Palette::Monochrome, false, Mono(true, false, false, false)},
        {0x01, Palette::Monochrome, false, Mono(false, false, true, false)},
        {0x09, Palette::Monochrome, false, Mono(true, false, true, false)},
        {0x70, Palette::Monochrome, false, Mono(false, false, false, true)},
        {0xF0, Palette::Monochrome, true, Mono(false, true, false, true)},
        {0xF0, Palette::Monochrome, false, Mono(false, false, false, true)},
        {0x87, Palette::Monochrome, true, Mono(false, true, false, false)},
        {0x00, Palette::Monochrome, false, Mono(false, false, false, false, true)},
        {0x08, Palette::Monochrome, false, Mono(false, false, false, false, true)},
        {0x80, Palette::Monochrome, true, Mono(false, false, false, false, true)},
        {0x88, Palette::Monochrome, false, Mono(false, false, false, false, true)},
    };
    // The whole style is compared, so a flag that is set without being expected fails a case just
    // as a missing one does.
    for (const auto& c : cases) {
        EXPECT_EQ(StyleForAttribute(c.attribute, c.palette, c.blinkEnabled), c.expected)
            << std::hex << int(c.attribute) << " palette " << int(c.palette) << " blink "
            << c.blinkEnabled;
    }
}

}  // namespace
}  // namespace pc::terminal
