// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The colours a VGA shows in text mode, as 32-bit pixels 0xAARRGGBB (opaque).
#include <array>
#include <cstdint>

namespace pc::pixels {

constexpr uint32_t kOpaque = 0xFF000000;

constexpr std::array<uint32_t, 16> kVgaPalette = {
    kOpaque | 0x000000, kOpaque | 0x0000AA, kOpaque | 0x00AA00, kOpaque | 0x00AAAA,
    kOpaque | 0xAA0000, kOpaque | 0xAA00AA, kOpaque | 0xAA5500, kOpaque | 0xAAAAAA,
    kOpaque | 0x555555, kOpaque | 0x5555FF, kOpaque | 0x55FF55, kOpaque | 0x55FFFF,
    kOpaque | 0xFF5555, kOpaque | 0xFF55FF, kOpaque | 0xFFFF55, kOpaque | 0xFFFFFF,
};

// The monochrome adapter's green screen: off, normal and intense.
constexpr uint32_t kMonoBlack = kOpaque | 0x000000;
constexpr uint32_t kMonoNormal = kOpaque | 0x00AA00;
constexpr uint32_t kMonoIntense = kOpaque | 0x55FF55;

}  // namespace pc::pixels
