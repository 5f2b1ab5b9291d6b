// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/screen_reprint.h"

#include <algorithm>

#include "platform/terminal/utf8_glyphs.h"

namespace pc::terminal {
namespace {

// Writes a whole PC screen as one run of terminal bytes that relies on nothing shown before:
// clear, place each row absolutely, then one glyph per cell with an SGR sequence where the style
// changes. AppendReprint drives this and the helpers append their sequences piece by piece to an
// OutputBuffer over the caller's storage. A piece that does not fit is dropped whole, yet a
// shorter later one may still go in, so the text is complete only while Overflowed() is false.
void AppendCursorPosition(OutputBuffer& out, int row, int column) {
    out.Append("\x1b[");
    out.AppendNumber(static_cast<unsigned>(row + 1));
    out.Append(";");
    out.AppendNumber(static_cast<unsigned>(column + 1));
    out.Append("H");
}

}  // namespace

void OutputBuffer::Append(std::string_view text) {
    // Comparing with the room left cannot wrap, since used_ never passes the storage size; a text
    // that fills it exactly still fits.
    if (text.size() > storage_.size() - used_) {
        overflowed_ = true;
        return;
    }
    std::copy(text.begin(), text.end(), storage_.begin() + static_cast<std::ptrdiff_t>(used_));
    used_ += text.size();
}

void OutputBuffer::AppendNumber(unsigned value) {
    // Ten digits hold the largest 32-bit value, 4294967295.
    char digits[10];
    size_t count = 0;
    // The loop runs at least once so that 0 is written as "0".
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    std::reverse(digits, digits + count);
    Append({digits, count});
}

void AppendSgr(OutputBuffer& out, const CellStyle& style, Palette palette) {
    out.Append("\x1b[0");
    if (style.bold) out.Append(";1");
    if (style.underline) out.Append(";4");
    if (style.blink) out.Append(";5");
    if (style.reverse) out.Append(";7");
    if (palette == Palette::Colours256) {
        out.Append(";38;5;");
        out.AppendNumber(style.foreground);
        out.Append(";48;5;");
        out.AppendNumber(style.background);
    } else if (palette == Palette::Colours8) {
        out.Append(";");
        out.AppendNumber(30u + style.foreground);
        out.Append(";");
        out.AppendNumber(40u + style.background);
    }
    out.Append("m");
}

void AppendReprint(OutputBuffer& out, const Display& screen, Palette palette) {
    out.Append("\x1b[0m\x1b[H\x1b[2J");
    for (int row = 0; row < kScreenRows; ++row) {
        AppendCursorPosition(out, row, 0);
        // Makes the first cell of each row send its style even if the previous row ended in the
        // same one.
        bool styled = false;
        CellStyle current;
        for (int column = 0; column < kScreenColumns; ++column) {
            const uint8_t* cell = screen.cells + (row * kScreenColumns + column) * 2;
            const CellStyle style = StyleForAttribute(cell[1], palette, screen.blinkEnabled);
            if (!styled || !(style == current)) {
                AppendSgr(out, style, palette);
                current = style;
                styled = true;
            }
            out.Append(Utf8Glyph(style.invisible ? ' ' : cell[0]));
        }
    }
    out.Append("\x1b[0m");
    AppendCursorPosition(out, screen.cursorRow, screen.cursorColumn);
}

}  // namespace pc::terminal
