// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reads one stored line piece by piece, the way every decoder sees it: plain
// characters, runs, attribute escapes, markers and the line's end. Nothing is
// read past the text or past the CR that ends the line, however the bytes are
// formed. Inline, as every decoder calls it for each piece of every line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "catview/document.h"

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
constexpr std::optional<uint8_t> HexValue(uint8_t c) {
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
    return std::nullopt;
}

namespace line_reader_detail {

constexpr bool IsMarkerLetter(uint8_t c) { return c == 'I' || c == 'i' || (c >= '0' && c <= '9'); }

// The byte at `position` when it still belongs to the line.
inline std::optional<uint8_t> InLine(std::span<const uint8_t> text, size_t position) {
    if (position >= text.size() || IsLineEnd(text, position)) return std::nullopt;
    return text[position];
}

inline Piece Glyphs(size_t start, size_t next, uint8_t first) {
    return Piece{PieceKind::Glyphs, {first, 0}, 1, 0, 0, start, next};
}

inline Piece Glyphs(size_t start, size_t next, uint8_t first, uint8_t second) {
    return Piece{PieceKind::Glyphs, {first, second}, 2, 0, 0, start, next};
}

inline Piece ReadEscape(std::span<const uint8_t> text, size_t at) {
    const auto first = InLine(text, at + 1);
    if (!first) return Glyphs(at, at + 1, '~');
    const auto second = InLine(text, at + 2);
    if (*first == '#') {
        if (second && IsMarkerLetter(*second)) {
            return Piece{PieceKind::Marker, {}, 0, 0, 0, at, at + 3};
        }
        return Glyphs(at, at + 2, '~', '#');
    }
    if (const auto high = HexValue(*first)) {
        // A digit that no second digit follows is dropped.
        if (!second) return Glyphs(at, at + 2, '~');
        if (const auto low = HexValue(*second)) {
            return Piece{PieceKind::Attribute,
                         {},
                         0,
                         0,
                         static_cast<uint8_t>(*high << 4 | *low),
                         at,
                         at + 3};
        }
        return Glyphs(at, at + 3, '~', *second);
    }
    return Glyphs(at, at + 2, '~', *first);
}

inline Piece ReadRun(std::span<const uint8_t> text, size_t at) {
    // The count byte may be 13: after a run start it never ends the line.
    if (at + 1 >= text.size()) return Piece{PieceKind::LineEnd, {}, 0, 0, 0, at, text.size()};
    const uint8_t count = text[at + 1];
    const auto character = InLine(text, at + 2);
    if (!character) {
        // A run cut off by the end of the line or text: nothing to show.
        const size_t next = at + 2 < text.size() ? at + 2 : text.size();
        return Piece{PieceKind::Glyphs, {}, 0, 0, 0, at, next};
    }
    return Piece{
        PieceKind::Run, {*character, 0}, 1, static_cast<uint16_t>(count == 0 ? 256 : count), 0, at,
        at + 3};
}

}  // namespace line_reader_detail

// The piece of `text` stored at `position`.
inline Piece ReadPiece(std::span<const uint8_t> text, size_t position) {
    using namespace line_reader_detail;
    if (position >= text.size()) return Piece{PieceKind::LineEnd, {}, 0, 0, 0, position, position};
    if (IsLineEnd(text, position))
        return Piece{PieceKind::LineEnd, {}, 0, 0, 0, position, position + 1};
    const uint8_t byte = text[position];
    if (byte == kRunStart) return ReadRun(text, position);
    if (byte == '~') return ReadEscape(text, position);
    return Glyphs(position, position + 1, byte);
}

}  // namespace catview
