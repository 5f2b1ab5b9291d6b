// SPDX-License-Identifier: GPL-2.0-or-later
#include "packaging/icons/png_file.h"

#include <zlib.h>

#include <stdexcept>
#include <string_view>

namespace icons {
namespace {

// Builds a PNG in memory: the signature, then a header chunk, one chunk of deflated image data and
// an empty end chunk. Scanlines lays the pixels out as PNG rows, Deflated compresses them, and
// PutChunk frames each part with its length and CRC. The order of the chunks is fixed by the
// format, and failure in zlib leaves as an exception.
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kBitDepth = 8;
constexpr uint8_t kTruecolourWithAlpha = 6;
constexpr uint8_t kNoFilter = 0;

void PutBigEndian32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// Length, type, data and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& file, std::string_view type, const std::vector<uint8_t>& data) {
    PutBigEndian32(file, static_cast<uint32_t>(data.size()));
    // Remembered because the CRC starts at the type and leaves out the length before it. For the
    // empty IEND chunk it covers just the four type bytes.
    const size_t typeAt = file.size();
    file.insert(file.end(), type.begin(), type.end());
    file.insert(file.end(), data.begin(), data.end());
    const uLong crc = crc32(0, file.data() + typeAt, static_cast<uInt>(file.size() - typeAt));
    PutBigEndian32(file, static_cast<uint32_t>(crc));
}

std::vector<uint8_t> Header(const IconImage& icon) {
    std::vector<uint8_t> header;
    PutBigEndian32(header, static_cast<uint32_t>(icon.size));
    PutBigEndian32(header, static_cast<uint32_t>(icon.size));
    // Bit depth, colour type, then deflate, adaptive filtering and no interlace.
    header.insert(header.end(), {kBitDepth, kTruecolourWithAlpha, 0, 0, 0});
    return header;
}

std::vector<uint8_t> Scanlines(const IconImage& icon) {
    std::vector<uint8_t> rows;
    // Each row is a filter byte and four bytes a pixel, so an icon of size 3 takes 3 * 13 = 39
    // bytes.
    rows.reserve(static_cast<size_t>(icon.size) * (1 + 4 * icon.size));
    for (int y = 0; y < icon.size; ++y) {
        rows.push_back(kNoFilter);
        for (int x = 0; x < icon.size; ++x) {
            const uint32_t pixel = icon.At(x, y);
            // Turns 0xAARRGGBB into the byte order R, G, B, A that PNG wants: 0xFF102030 becomes
            // 10 20 30 FF.
            for (int shift : {16, 8, 0, 24}) rows.push_back(static_cast<uint8_t>(pixel >> shift));
        }
    }
    return rows;
}

std::vector<uint8_t> Deflated(const std::vector<uint8_t>& bytes) {
    // Goes in as the room available, which compressBound makes enough for the worst case, and
    // comes back from compress2 as the bytes really written; hence the resize below.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> deflated(size);
    if (compress2(deflated.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not deflate the icon");
    deflated.resize(size);
    return deflated;
}

}  // namespace

std::vector<uint8_t> EncodePng(const IconImage& icon) {
    std::vector<uint8_t> file(std::begin(kSignature), std::end(kSignature));
    PutChunk(file, "IHDR", Header(icon));
    PutChunk(file, "IDAT", Deflated(Scanlines(icon)));
    PutChunk(file, "IEND", {});
    return file;
}

}  // namespace icons
