#include "platform/web/canvas_pixels.h"

namespace pc::web {

void ToCanvasOrder(std::span<const uint32_t> pixels, uint8_t* rgba) {
    for (const uint32_t pixel : pixels) {
        *rgba++ = static_cast<uint8_t>(pixel >> 16);
        *rgba++ = static_cast<uint8_t>(pixel >> 8);
        *rgba++ = static_cast<uint8_t>(pixel);
        *rgba++ = static_cast<uint8_t>(pixel >> 24);
    }
}

}  // namespace pc::web
