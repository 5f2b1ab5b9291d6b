// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How a PC text attribute looks on the terminal: the 16 PC colours where the
// terminal has 256, eight colours with bold and blink standing in for the
// bright halves where it has eight, and the monochrome adapter's rules where
// it has none.
#include <cstdint>

namespace pc::terminal {

enum class Palette { Colours256, Colours8, Monochrome };

struct CellStyle {
    uint8_t foreground = 7;  // terminal (ANSI) colour numbers
    uint8_t background = 0;
    bool bold = false;
    bool blink = false;
    bool underline = false;
    bool reverse = false;
    bool invisible = false;  // the cell shows as a blank
    bool operator==(const CellStyle&) const = default;
};

// PC colour 0..15 to the terminal colour of the same look: the PC counts
// blue as 1 and red as 4, ANSI the other way round.
uint8_t AnsiColour(uint8_t pcColour);

// `blinkEnabled`: attribute bit 7 blinks (true) or gives a bright background.
CellStyle StyleForAttribute(uint8_t attribute, Palette palette, bool blinkEnabled);

}  // namespace pc::terminal
