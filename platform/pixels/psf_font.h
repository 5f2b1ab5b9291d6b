// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The VGA text font from a PSF file (version 1 or 2, gzip-compressed or not):
// 256 glyphs of 8 x 16 pixels in code page 437 order, as the console fonts of
// the host ship it. Read at run time; anything else is refused with a reason.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pc::pixels {

constexpr int kGlyphCount = 256;
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

struct Font {
    // One byte per pixel row, the leftmost pixel in bit 7.
    std::array<std::array<uint8_t, kGlyphHeight>, kGlyphCount> glyphs;
};

// The font in `bytes` (the file's content after decompression); on refusal
// nothing, and `whyNot` says what is wrong with it.
std::optional<Font> ParsePsfFont(std::span<const uint8_t> bytes, std::string& whyNot);
// The font in the file at `path`.
std::optional<Font> LoadPsfFont(const std::string& path, std::string& whyNot);

}  // namespace pc::pixels
