// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/bios_video.h"

#include <cstring>

#include "platform/pc/machine.h"
#include "platform/pc/ports.h"

namespace pc {
namespace {

// Carries out the video services on two stores, the BIOS data area for cursor, page and mode
// settings and the display memory for text. Nothing is cached here: the screen size and the active
// page are read from the data area on each call. Text goes through TeletypeAt, which moves a row
// and column held by its caller and scrolls when they run off the bottom. BiosTeletype loads that
// position from the stored cursor and saves it afterwards, while BiosWriteString works on its own
// copy.
uint8_t Columns() { return static_cast<uint8_t>(PeekWord(kBiosDataSegment, bda::kColumns)); }
uint8_t Rows() { return static_cast<uint8_t>(PeekByte(kBiosDataSegment, bda::kRowsMinusOne) + 1); }
uint8_t ActivePage() { return PeekByte(kBiosDataSegment, bda::kActivePage); }

// Gives the character byte of a cell; its attribute is the byte after it. With 80 columns, row 2,
// column 78 of page 0 is at (2 * 80 + 78) * 2 = 476. Row and column are not checked, so callers
// keep them on the screen.
uint8_t* Cell(uint8_t page, uint8_t row, uint8_t column) {
    const uint32_t offset =
        static_cast<uint32_t>(page) * PeekWord(kBiosDataSegment, bda::kPageSize) +
        (static_cast<uint32_t>(row) * Columns() + column) * 2;
    return Far(DisplaySegment(), static_cast<uint16_t>(offset));
}

// Writes one character the way teletype output does, at and from (row, column);
// `attr` < 0 keeps the attribute already in the cell.
void TeletypeAt(uint8_t page, uint8_t& row, uint8_t& column, uint8_t ch, int attr) {
    // Bell, backspace and carriage return cannot run off the bottom, so they return at once; a
    // line feed and a written character go on to the scroll check.
    switch (ch) {
        case 7:
            ActiveFrontEnd().Beep();
            return;
        case 8:
            if (column > 0) --column;
            return;
        case 10:
            ++row;
            break;
        case 13:
            column = 0;
            return;
        default: {
            uint8_t* cell = Cell(page, row, column);
            cell[0] = ch;
            if (attr >= 0) cell[1] = static_cast<uint8_t>(attr);
            // The wrap follows the last column at once instead of waiting for the next character,
            // so writing the bottom right cell already scrolls the screen.
            if (++column >= Columns()) {
                column = 0;
                ++row;
            }
        }
    }
    if (row >= Rows()) {
        // Goes back to the last row before the attribute is read, as the cell one row further down
        // lies outside the screen.
        row = static_cast<uint8_t>(Rows() - 1);
        // Teletype scrolling fills the new row with the attribute at the cursor.
        const uint8_t fill = Cell(page, row, column)[1];
        BiosScrollUp(1, fill, 0, 0, row, static_cast<uint8_t>(Columns() - 1));
    }
}

}  // namespace

void BiosSetCursorShape(uint8_t startLine, uint8_t endLine) {
    PokeByte(kBiosDataSegment, bda::kCursorStart, startLine);
    PokeByte(kBiosDataSegment, bda::kCursorEnd, endLine);
}

void BiosSetCursorPos(uint8_t page, uint8_t row, uint8_t column) {
    // Each of the eight pages has two bytes, column first, then row: page 2 uses offsets 4 and 5
    // from kCursorPos.
    const uint16_t at = static_cast<uint16_t>(bda::kCursorPos + 2 * (page & 7));
    PokeByte(kBiosDataSegment, at, column);
    PokeByte(kBiosDataSegment, static_cast<uint16_t>(at + 1), row);
}

CursorState BiosGetCursor(uint8_t page) {
    const uint16_t at = static_cast<uint16_t>(bda::kCursorPos + 2 * (page & 7));
    return CursorState{
        PeekByte(kBiosDataSegment, static_cast<uint16_t>(at + 1)), PeekByte(kBiosDataSegment, at),
        PeekByte(kBiosDataSegment, bda::kCursorStart), PeekByte(kBiosDataSegment, bda::kCursorEnd)};
}

void BiosSelectPage(uint8_t page) {
    page &= 7;
    PokeByte(kBiosDataSegment, bda::kActivePage, page);
    // CaptureDisplay copies the screen from this offset, so it has to change together with the
    // page number.
    PokeWord(kBiosDataSegment, bda::kPageOffset,
             static_cast<uint16_t>(page * PeekWord(kBiosDataSegment, bda::kPageSize)));
}

void BiosScrollUp(uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
                  uint8_t right) {
    if (right >= Columns()) right = static_cast<uint8_t>(Columns() - 1);
    if (bottom >= Rows()) bottom = static_cast<uint8_t>(Rows() - 1);
    // Tested after the clamping, so that a window wholly below or to the right of the screen is
    // left out here too.
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    // With `lines` equal to the height the copy loop has no row to move and the second loop blanks
    // the whole window.
    if (lines == 0 || lines > height) lines = static_cast<uint8_t>(height);
    const uint8_t page = ActivePage();
    const size_t rowBytes = static_cast<size_t>(right - left + 1) * 2;
    // Goes from the top down, so that each source row is copied before it is overwritten. For rows
    // 1 to 2 and one line, row 2 goes to row 1 and row 2 is then blanked.
    for (int row = top; row + lines <= bottom; ++row) {
        std::memmove(Cell(page, static_cast<uint8_t>(row), left),
                     Cell(page, static_cast<uint8_t>(row + lines), left), rowBytes);
    }
    for (int row = bottom - lines + 1; row <= bottom; ++row) {
        uint8_t* cell = Cell(page, static_cast<uint8_t>(row), left);
        for (size_t i = 0; i < rowBytes; i += 2) {
            cell[i] = ' ';
            cell[i + 1] = attr;
        }
    }
}

void BiosTeletype(uint8_t ch) {
    const uint8_t page = ActivePage();
    CursorState cursor = BiosGetCursor(page);
    TeletypeAt(page, cursor.row, cursor.column, ch, -1);
    BiosSetCursorPos(page, cursor.row, cursor.column);
}

void BiosSetBlink(bool blinkOn) {
    uint8_t control = PeekByte(kBiosDataSegment, bda::kCrtModeControl);
    control =
        static_cast<uint8_t>(blinkOn ? control | kBlinkEnableBit : control & ~kBlinkEnableBit);
    PokeByte(kBiosDataSegment, bda::kCrtModeControl, control);
    // On a monochrome adapter the BIOS reprograms the mode control port too.
    if (PeekByte(kBiosDataSegment, bda::kVideoMode) == kMonoTextMode) {
        // Reads the port first, so that its other bits keep their values.
        const uint8_t port = PortIn(kMonoModeControlPort);
        PortOut(kMonoModeControlPort,
                static_cast<uint8_t>(blinkOn ? port | kBlinkEnableBit : port & ~kBlinkEnableBit));
    }
}

// Changes the low four bits only: a stored 30h with colour 1Fh becomes 3Fh.
void BiosSetBorder(uint8_t colour) {
    const uint8_t palette = PeekByte(kBiosDataSegment, bda::kCrtPalette);
    PokeByte(kBiosDataSegment, bda::kCrtPalette,
             static_cast<uint8_t>((palette & 0xF0) | (colour & 0x0F)));
}

void BiosWriteString(uint8_t page, uint8_t row, uint8_t column, uint8_t attr,
                     std::string_view text) {
    for (char c : text) TeletypeAt(page, row, column, static_cast<uint8_t>(c), attr);
}

}  // namespace pc
