// SPDX-License-Identifier: GPL-2.0-or-later
#include "catview/render_line.h"

#include "catview/document.h"
#include "catview/line_reader.h"
#include "platform/pc/bios_video.h"

namespace catview {
namespace {

// Both outlive a call, so the same stored line can come out in other colours depending on what was
// rendered before it.
uint8_t currentAttribute = kStartAttribute;
bool contentsMode = false;

// These three escape values are commands, so an escape cannot choose them as colours.
constexpr uint8_t kBlinkOff = 0x00, kBlinkOn = 0x11, kBorderFromAttribute = 0x22;

// Each cell takes the attribute that is current when it is written, so an escape colours what
// follows it and leaves earlier cells alone.
class CellWriter {
public:
    explicit CellWriter(LineBuffer& cells) : cells_(cells) {}

    // A TAB puts blanks up to the next multiple of 8 cells, at least one;
    // when no cell is free the character is dropped.
    void Put(uint8_t character) {
        if (character != '\t') {
            PutOne(character);
            return;
        }
        // From cell 2 this writes six blanks, from cell 8 eight, up to cell 16. The body runs
        // before the test, or a TAB already on a multiple of 8 would write nothing.
        do {
            PutOne(' ');
        } while (filled_ < kLineCells && filled_ % 8 != 0);
    }

    void FillRest() {
        while (filled_ < kLineCells) PutOne(' ');
    }

private:
    void PutOne(uint8_t character) {
        // Decoding goes on when the buffer is full, so that later escapes still act and the
        // position returned is the true start of the next line.
        if (filled_ < kLineCells) cells_[filled_++] = Cell{character, currentAttribute};
    }

    LineBuffer& cells_;
    size_t filled_ = 0;
};

void ApplyAttribute(uint8_t value) {
    if (contentsMode) return;
    switch (value) {
        case kBlinkOff:
            pc::BiosSetBlink(false);
            break;
        case kBlinkOn:
            pc::BiosSetBlink(true);
            break;
        case kBorderFromAttribute:
            pc::BiosSetBorder(currentAttribute);
            break;
        default:
            currentAttribute = value;
    }
}

}  // namespace

uint8_t CurrentAttribute() { return currentAttribute; }

void SetCurrentAttribute(uint8_t attribute) { currentAttribute = attribute; }

void SetContentsMode(bool on) { contentsMode = on; }

size_t RenderLine(uint32_t lineNumber, size_t position, LineBuffer& cells) {
    CellWriter writer(cells);
    if (lineNumber >= Document().lineCount) {
        writer.FillRest();
        return position;
    }
    // This ends on any input: every piece but LineEnd moves the position on, and at the end of the
    // text ReadPiece gives LineEnd.
    while (true) {
        const Piece piece = ReadPiece(Document().text, position);
        position = piece.next;
        switch (piece.kind) {
            case PieceKind::LineEnd:
                writer.FillRest();
                return position;
            case PieceKind::Glyphs:
                for (uint8_t i = 0; i < piece.glyphCount; ++i) writer.Put(piece.glyphs[i]);
                break;
            case PieceKind::Run:
                // The counter is 16 bits wide because a count goes up to 256, which an 8-bit one
                // would never reach.
                for (uint16_t i = 0; i < piece.count; ++i) writer.Put(piece.glyphs[0]);
                break;
            case PieceKind::Attribute:
                ApplyAttribute(piece.attribute);
                break;
            case PieceKind::Marker:
                break;
        }
    }
}

}  // namespace catview
