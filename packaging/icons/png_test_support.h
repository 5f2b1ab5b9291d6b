// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A small PNG reader for the tests, written from the format alone: it checks
// the signature, every chunk's CRC and the header and inflates the image
// data, so that the icons are checked as a viewer would read them. It reads
// what the icons use: 8-bit RGBA, not interlaced, rows unfiltered.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "packaging/icons/icon_image.h"

namespace icons {

inline uint32_t ReadBigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// The image, or nothing with a test failure saying what is wrong.
inline std::optional<IconImage> DecodePng(const std::vector<uint8_t>& file) {
    const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(signature.begin(), signature.end(), file.begin())) {
        ADD_FAILURE() << "no PNG signature";
        return std::nullopt;
    }
    std::vector<std::string> types;
    std::vector<uint8_t> header, deflated;
    for (size_t at = 8; at < file.size();) {
        if (file.size() - at < 12) {
            ADD_FAILURE() << "a chunk is cut off";
            return std::nullopt;
        }
        const uint32_t length = ReadBigEndian32(file, at);
        if (file.size() - at - 12 < length) {
            ADD_FAILURE() << "a chunk is longer than the file";
            return std::nullopt;
        }
        const uint8_t* type = &file[at + 4];
        if (crc32(0, type, length + 4) != ReadBigEndian32(file, at + 8 + length)) {
            ADD_FAILURE() << "wrong CRC of chunk " << types.size();
            return std::nullopt;
        }
        types.emplace_back(type, type + 4);
        std::vector<uint8_t>& data = types.back() == "IHDR" ? header : deflated;
        if (types.back() == "IHDR" || types.back() == "IDAT")
            data.insert(data.end(), type + 4, type + 4 + length);
        at += 12 + length;
    }
    if (types.empty() || types.front() != "IHDR" || types.back() != "IEND" || header.size() != 13) {
        ADD_FAILURE() << "the chunks are not IHDR ... IEND";
        return std::nullopt;
    }
    const uint32_t width = ReadBigEndian32(header, 0);
    const uint32_t height = ReadBigEndian32(header, 4);
    // 8 bits, RGBA, deflate, filter method 0, no interlace.
    if (width != height || width == 0 || width > 1024 ||
        std::vector<uint8_t>(header.begin() + 8, header.end()) !=
            std::vector<uint8_t>{8, 6, 0, 0, 0}) {
        ADD_FAILURE() << "not a square 8-bit RGBA image";
        return std::nullopt;
    }
    const size_t stride = 1 + 4 * size_t{width};
    std::vector<uint8_t> rows(stride * height + 1);
    uLongf size = static_cast<uLongf>(rows.size());
    if (uncompress(rows.data(), &size, deflated.data(), static_cast<uLong>(deflated.size())) !=
            Z_OK ||
        size != stride * height) {
        ADD_FAILURE() << "the image data does not inflate to " << height << " rows";
        return std::nullopt;
    }
    IconImage image{static_cast<int>(width), {}};
    for (size_t y = 0; y < height; ++y) {
        if (rows[y * stride] != 0) {
            ADD_FAILURE() << "row " << y << " has filter " << int{rows[y * stride]};
            return std::nullopt;
        }
        for (size_t x = 0; x < width; ++x) {
            const uint8_t* rgba = &rows[y * stride + 1 + 4 * x];
            image.pixels.push_back(uint32_t{rgba[3]} << 24 | uint32_t{rgba[0]} << 16 |
                                   uint32_t{rgba[1]} << 8 | rgba[2]);
        }
    }
    return image;
}

inline std::optional<IconImage> ReadPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "no file " << path;
        return std::nullopt;
    }
    return DecodePng(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace icons
