// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A square icon cut from a rendered screen, and the same icon made smaller.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/pixels/pixel_renderer.h"

namespace icons {

struct IconImage {
    int size = 0;                  // width and height
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, row by row
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * size + x]; }
};

// The square of `size` frame pixels whose top-left pixel is (left, top).
IconImage CutSquare(std::span<const uint32_t, pc::pixels::kFramePixels> frame, int left, int top,
                    int size);

// `image` at `size` (no larger than it): each pixel the average of the area it
// covers, so that the screen's fine patterns become their colour instead of
// breaking up.
IconImage Shrink(const IconImage& image, int size);

}  // namespace icons
