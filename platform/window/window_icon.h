// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's icon, the one the desktop entry shows: each window program has
// its own built into it, drawn from its screen at build time.
#include <cstdint>
#include <span>

namespace pc::window {

struct WindowIconImage {
    int size;                          // width and height
    std::span<const uint32_t> pixels;  // 0xAARRGGBB, row by row
};

WindowIconImage WindowIcon();

}  // namespace pc::window
