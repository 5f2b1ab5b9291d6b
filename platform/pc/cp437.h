// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Code page 437 and Unicode: the glyph each of the 256 characters shows on a
// PC text screen (1..31 and 127 as their graphic glyphs; 0 and 255 show as
// blanks), and the way back for typed text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

char32_t Cp437Glyph(uint8_t character);
// The character whose glyph is `codePoint`, for typed text.
std::optional<uint8_t> Cp437FromUnicode(char32_t codePoint);
// A code page 437 byte string as UTF-8, glyph by glyph.
std::string Cp437ToUtf8(std::string_view text);
// UTF-8 to code page 437; characters without a place in it become '?'.
std::string Utf8ToCp437(std::string_view text);
// The bytes of the UTF-8 sequence that starts with `lead` (1 for a stray
// continuation byte).
size_t Utf8SequenceLength(uint8_t lead);
// The code point of the UTF-8 sequence at `text[at]`; moves `at` past it.
char32_t NextCodePoint(std::string_view text, size_t& at);

}  // namespace pc
