// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pc/cp437.h"

namespace pc {
namespace {

// Sixteen glyphs a row, as the code page is laid out.
// clang-format off
constexpr char32_t kGlyphs[256] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' ',
};
// clang-format on

void AppendUtf8(std::string& out, char32_t c) {
    // The number of bytes grows with the code point: U+00FC becomes C3 BC, and U+2588 becomes E2
    // 96 88.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

// A byte cannot index outside the 256 entries, so no range check is needed.
char32_t Cp437Glyph(uint8_t character) { return kGlyphs[character]; }

std::optional<uint8_t> Cp437FromUnicode(char32_t codePoint) {
    // 127 is left out because its table entry is a graphic glyph; a typed U+007F finds no match
    // below and gives nothing.
    if (codePoint >= 32 && codePoint < 127) return static_cast<uint8_t>(codePoint);
    // Control codes stay as they are, so a typed Tab gives 9; the graphic glyphs of 1 to 31 have
    // code points of their own and are found in the table.
    if (codePoint < 32) return static_cast<uint8_t>(codePoint);
    // The table shows 255 as a plain space, so the search could not lead back to it.
    if (codePoint == U'\u00A0') return static_cast<uint8_t>(255);
    // Leaves out 0 and 255, whose entries are blanks; a plain space has already been answered with
    // 32.
    for (int i = 1; i < 255; ++i)
        if (kGlyphs[i] == codePoint) return static_cast<uint8_t>(i);
    // Greek beta, which some terminals send for the sharp s that shares its glyph.
    if (codePoint == U'\u03B2') return static_cast<uint8_t>(225);
    return std::nullopt;
}

std::string Cp437ToUtf8(std::string_view text) {
    std::string out;
    // No glyph in the table needs more than three bytes of UTF-8, so the string does not have to
    // grow.
    out.reserve(text.size() * 3);
    // Where char is signed, a byte such as B0h would be a negative index without the cast.
    for (char c : text) AppendUtf8(out, kGlyphs[static_cast<uint8_t>(c)]);
    return out;
}

// The limits are tested from the highest down; whatever is below C0h, ASCII or continuation byte,
// counts as one byte.
size_t Utf8SequenceLength(uint8_t lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// `at` must be inside the text. For C3 B6 the lead byte gives 3 and the next one 36h, so the
// result is 3 << 6 | 36h = F6h.
char32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto lead = static_cast<uint8_t>(text[at]);
    const size_t length = Utf8SequenceLength(lead);
    // The lead byte carries 7 - length bits of the code point.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    // A sequence cut off by the end of the text is built from the bytes there are.
    for (size_t k = 1; k < length && at + k < text.size(); ++k)
        c = c << 6 | (static_cast<uint8_t>(text[at + k]) & 0x3F);
    // Adds the full length even then, so `at` can pass the end; callers must test it with <, not
    // with !=.
    at += length;
    return c;
}

std::string Utf8ToCp437(std::string_view text) {
    std::string out;
    // NextCodePoint moves `i`, so each sequence yields one character: the three bytes of a euro
    // sign become a single '?'.
    for (size_t i = 0; i < text.size();) {
        const auto mapped = Cp437FromUnicode(NextCodePoint(text, i));
        out += mapped ? static_cast<char>(*mapped) : '?';
    }
    return out;
}

}  // namespace pc
