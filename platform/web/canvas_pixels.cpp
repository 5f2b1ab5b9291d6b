#include "platform/web/canvas_pixels.h"

#include <algorithm>

namespace pc::web {

void ToCanvasOrder(std::span<const uint32_t> pixels, uint8_t* rgba) {
    for (const uint32_t pixel : pixels) {
        *rgba++ = static_cast<uint8_t>(pixel >> 16);
        *rgba++ = static_cast<uint8_t>(pixel >> 8);
        *rgba++ = static_cast<uint8_t>(pixel);
        *rgba++ = static_cast<uint8_t>(pixel >> 24);
    }
}

std::optional<PixelArea> ChangedArea(std::span<const uint32_t> before,
                                     std::span<const uint32_t> after, int width) {
    const int height = static_cast<int>(after.size()) / width;
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto rowBefore = before.subspan(static_cast<size_t>(y) * width, width);
        const auto rowAfter = after.subspan(static_cast<size_t>(y) * width, width);
        const auto first = std::mismatch(rowBefore.begin(), rowBefore.end(), rowAfter.begin());
        if (first.first == rowBefore.end()) continue;
        const auto last = std::mismatch(rowBefore.rbegin(), rowBefore.rend(), rowAfter.rbegin());
        left = std::min(left, static_cast<int>(first.first - rowBefore.begin()));
        right = std::max(right, width - 1 - static_cast<int>(last.first - rowBefore.rbegin()));
        if (top < 0) top = y;
        bottom = y;
    }
    if (top < 0) return std::nullopt;
    return PixelArea{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace pc::web
