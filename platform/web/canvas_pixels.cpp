// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/canvas_pixels.h"

namespace pc::web {

// Shifts each 0xAARRGGBB word apart into R, G, B, A bytes, whatever the machine's byte order; an
// area goes through it row by row.
void ToCanvasOrder(std::span<const uint32_t> pixels, uint8_t* rgba) {
    for (const uint32_t pixel : pixels) {
        *rgba++ = static_cast<uint8_t>(pixel >> 16);
        *rgba++ = static_cast<uint8_t>(pixel >> 8);
        *rgba++ = static_cast<uint8_t>(pixel);
        *rgba++ = static_cast<uint8_t>(pixel >> 24);
    }
}

void AreaToCanvasOrder(const uint32_t* first, int frameWidth, PixelArea area, uint8_t* rgba) {
    for (int y = 0; y < area.height; ++y) {
        ToCanvasOrder(
            {first + static_cast<size_t>(y) * frameWidth, static_cast<size_t>(area.width)}, rgba);
        // ToCanvasOrder moves only its own copy of the pointer, so step past the row here.
        rgba += static_cast<size_t>(area.width) * 4;
    }
}

}  // namespace pc::web
