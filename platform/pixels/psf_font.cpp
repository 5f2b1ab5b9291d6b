// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pixels/psf_font.h"

#include <cstring>

namespace pc::pixels {
namespace {

// Turns the bytes of a PSF font into a Font. ReadHeader reduces either version's header to one
// Layout, which ParsePsfFont checks against the only supported shape before it copies a glyph. The
// numbers in a Layout come straight from the file, so the checks must stay ahead of the copy.
constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf1Has512Glyphs = 0x01;
constexpr size_t kPsf1HeaderSize = 4;
constexpr uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr size_t kPsf2HeaderSize = 32;
constexpr size_t kGlyphBytes = kGlyphHeight;  // 8 pixels wide: one byte a row

// Does not check the length; ReadHeader calls it only once the 32 header bytes are known to be
// there.
uint32_t LittleEndian32(std::span<const uint8_t> bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}

bool StartsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> magic) {
    return bytes.size() >= magic.size() &&
           std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

struct Layout {
    size_t glyphsAt;
    uint32_t glyphCount;
    uint32_t width;
    uint32_t height;
    uint32_t bytesPerGlyph;
};

std::optional<Layout> ReadHeader(std::span<const uint8_t> bytes, std::string& whyNot) {
    if (StartsWith(bytes, kPsf1Magic) && bytes.size() >= kPsf1HeaderSize) {
        const uint32_t count = (bytes[2] & kPsf1Has512Glyphs) != 0 ? 512 : 256;
        // Version 1 glyphs are 8 pixels wide, one byte a row, so the height is also the bytes per
        // glyph.
        return Layout{kPsf1HeaderSize, count, 8, bytes[3], bytes[3]};
    }
    if (StartsWith(bytes, kPsf2Magic) && bytes.size() >= kPsf2HeaderSize) {
        const uint32_t headerSize = LittleEndian32(bytes, 8);
        // A smaller size would place the glyphs inside the header; a larger one is accepted and
        // skipped.
        if (headerSize < kPsf2HeaderSize) {
            whyNot = "damaged PSF header";
            return std::nullopt;
        }
        return Layout{headerSize, LittleEndian32(bytes, 16), LittleEndian32(bytes, 28),
                      LittleEndian32(bytes, 24), LittleEndian32(bytes, 20)};
    }
    whyNot = "not a PSF font";
    return std::nullopt;
}

}  // namespace

std::optional<Font> ParsePsfFont(std::span<const uint8_t> bytes, std::string& whyNot) {
    const auto layout = ReadHeader(bytes, whyNot);
    if (!layout) return std::nullopt;
    if (layout->glyphCount != kGlyphCount) {
        whyNot = "the font has " + std::to_string(layout->glyphCount) + " glyphs, not 256";
        return std::nullopt;
    }
    if (layout->width != kGlyphWidth || layout->height != kGlyphHeight ||
        layout->bytesPerGlyph != kGlyphBytes) {
        whyNot = "the glyphs are " + std::to_string(layout->width) + " x " +
                 std::to_string(layout->height) + " pixels, not 8 x 16";
        return std::nullopt;
    }
    // The first test keeps the subtraction from wrapping below zero. The glyphs need 256 * 16 =
    // 4096 bytes; what follows them is ignored.
    if (layout->glyphsAt > bytes.size() ||
        bytes.size() - layout->glyphsAt < kGlyphCount * kGlyphBytes) {
        whyNot = "the font file is truncated";
        return std::nullopt;
    }
    Font font;
    const uint8_t* glyph = bytes.data() + layout->glyphsAt;
    for (auto& rows : font.glyphs) {
        std::memcpy(rows.data(), glyph, kGlyphBytes);
        glyph += kGlyphBytes;
    }
    return font;
}

}  // namespace pc::pixels
