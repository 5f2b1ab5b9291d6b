// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/utf8_glyphs.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/pc/cp437.h"

namespace pc::terminal {
namespace {

// Fills the glyph table by passing each code from 0 to 255 through Cp437ToUtf8 as a one-character
// string. The copy has no bounds check, so a glyph's UTF-8 must fit in four bytes; unused bytes
// stay zero.
std::array<Utf8GlyphBytes, 256> BuildGlyphs() {
    std::array<Utf8GlyphBytes, 256> glyphs{};
    for (int c = 0; c < 256; ++c) {
        const std::string utf8 = Cp437ToUtf8(std::string(1, static_cast<char>(c)));
        std::copy(utf8.begin(), utf8.end(), glyphs[c].bytes.begin());
        glyphs[c].length = static_cast<uint8_t>(utf8.size());
    }
    return glyphs;
}

}  // namespace

const std::array<Utf8GlyphBytes, 256> kUtf8Glyphs = BuildGlyphs();

}  // namespace pc::terminal
