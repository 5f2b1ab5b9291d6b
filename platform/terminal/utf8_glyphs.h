// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The UTF-8 bytes of each code page 437 character's glyph, from a table
// built before main: the screen writer sends one for every cell it draws,
// and the restore after a signal may not build anything.
#include <array>
#include <cstdint>
#include <string_view>

namespace pc::terminal {

// Four bytes each, so that a glyph can be copied whole and `length` of
// them kept.
struct Utf8GlyphBytes {
    std::array<char, 4> bytes;
    uint8_t length;
};
extern const std::array<Utf8GlyphBytes, 256> kUtf8Glyphs;

inline std::string_view Utf8Glyph(uint8_t character) {
    const Utf8GlyphBytes& glyph = kUtf8Glyphs[character];
    return {glyph.bytes.data(), glyph.length};
}

}  // namespace pc::terminal
