// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The editable form of a stored screen and its translation into the 4000
// bytes of a text screen. A source holds three sections, in this order:
//
//   @glyphs       25 lines of 80 code page 437 glyphs, written in UTF-8
//   @attributes   25 lines of 80 one-character keys, one per cell
//   @keys         one line per key: the key, blanks, two hex digits, and
//                 after further blanks an optional note
//
// Lines before @glyphs are notes for the reader. Blank lines are allowed only
// in @keys.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalmo {

namespace screen_art {

using Image = std::array<uint8_t, 4000>;

struct ParseResult {
    bool ok = false;
    Image image{};
    int errorLine = 0;  // 1-based line of the source the error is about
    std::string error;
};

ParseResult ParseScreenArt(std::string_view source);

// C++ source that defines each named image as a `const ScreenImage`.
std::string ImageDefinitions(const std::vector<std::pair<std::string, Image>>& images);

}  // namespace screen_art

}  // namespace kalmo
