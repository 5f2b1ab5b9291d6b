#pragma once
// The renderer's 0xAARRGGBB pixels in the byte order a canvas takes them.
#include <cstdint>
#include <span>

namespace pc::web {

// Writes R, G, B, A bytes for each pixel; `rgba` holds 4 bytes a pixel.
void ToCanvasOrder(std::span<const uint32_t> pixels, uint8_t* rgba);

}  // namespace pc::web
