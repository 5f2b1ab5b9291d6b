#pragma once
// Reads one stored line piece by piece, the way every decoder sees it: plain
// characters, runs, attribute escapes, markers and the line's end. Nothing is
// read past the text or past the CR that ends the line, however the bytes are
// formed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace catview {

enum class PieceKind : uint8_t {
    LineEnd,    // the CR (consumed) or the end of the text
    Glyphs,     // one or two characters to show ("~" and the next one)
    Run,        // `count` copies of glyphs[0]
    Attribute,  // "~" and two hexadecimal digits
    Marker,     // "~#" and "I", "i" or a digit
};

struct Piece {
    PieceKind kind;
    uint8_t glyphs[2];
    uint8_t glyphCount;
    uint16_t count;     // Run: 1..256
    uint8_t attribute;  // Attribute: the value
    size_t start;       // where the piece is stored
    size_t next;        // the position after it
};

// The value of a hexadecimal digit (either case), as attribute escapes write
// them.
std::optional<uint8_t> HexValue(uint8_t c);

// The piece of `text` stored at `position`.
Piece ReadPiece(std::span<const uint8_t> text, size_t position);

}  // namespace catview
