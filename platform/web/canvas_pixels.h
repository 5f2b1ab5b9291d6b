#pragma once
// The renderer's 0xAARRGGBB pixels as a canvas takes them, and the part of a
// frame that changed, so that a blinking cursor redraws one cell, not all.
#include <cstdint>
#include <optional>
#include <span>

namespace pc::web {

// Writes R, G, B, A bytes for each pixel; `rgba` holds 4 bytes a pixel.
void ToCanvasOrder(std::span<const uint32_t> pixels, uint8_t* rgba);

struct PixelArea {
    int x, y, width, height;
    bool operator==(const PixelArea&) const = default;
};

// The smallest rectangle that holds every pixel in which two frames of
// `width` pixels a row differ; nothing when they are the same.
std::optional<PixelArea> ChangedArea(std::span<const uint32_t> before,
                                     std::span<const uint32_t> after, int width);

}  // namespace pc::web
