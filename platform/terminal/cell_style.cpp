// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/cell_style.h"

namespace pc::terminal {
namespace {

CellStyle MonochromeStyle(uint8_t attribute, bool blinkEnabled) {
    CellStyle style;
    const uint8_t foreground = attribute & 0x07;
    const uint8_t background = (attribute >> 4) & 0x07;
    // 00h, 08h, 80h and 88h show nothing at all.
    if (foreground == 0 && background == 0) {
        style.invisible = true;
        return style;
    }
    style.bold = (attribute & 0x08) != 0;
    style.blink = blinkEnabled && (attribute & 0x80) != 0;
    // Reverse takes black on white, with or without the intensity and blink bits: 70h, 78h, F0h.
    // Underline looks at the foreground alone, so 71h is underlined and not reversed.
    if (background == 7 && foreground == 0) {
        style.reverse = true;
    } else if (foreground == 1) {
        style.underline = true;
    }
    return style;
}

}  // namespace

// The table swaps bits 0 and 2 and leaves bit 1; the bright bit is carried over. Yellow, 14, has
// low bits 6, which map to 3, and with the 8 gives 11.
uint8_t AnsiColour(uint8_t pcColour) {
    static constexpr uint8_t kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return static_cast<uint8_t>(kAnsiOrder[pcColour & 7] | (pcColour & 8));
}

CellStyle StyleForAttribute(uint8_t attribute, Palette palette, bool blinkEnabled) {
    if (palette == Palette::Monochrome) return MonochromeStyle(attribute, blinkEnabled);
    CellStyle style;
    const uint8_t foreground = attribute & 0x0F;
    // Bit 7 belongs either to blinking or to the background, never to both: F4h is background 7
    // and blinking, or background 15 and steady.
    const uint8_t background = blinkEnabled ? (attribute >> 4) & 0x07 : attribute >> 4;
    style.blink = blinkEnabled && (attribute & 0x80) != 0;
    if (palette == Palette::Colours256) {
        style.foreground = AnsiColour(foreground);
        style.background = AnsiColour(background);
        return style;
    }
    style.foreground = AnsiColour(foreground & 7);
    style.background = AnsiColour(background & 7);
    style.bold = (foreground & 8) != 0;
    // The background can reach 8 only when blinking is off, since it was masked to three bits
    // otherwise. C7h then has background 12, shown as ANSI 1 with blink.
    style.blink = style.blink || (background & 8) != 0;
    return style;
}

}  // namespace pc::terminal
