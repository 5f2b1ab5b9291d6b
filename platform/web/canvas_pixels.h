// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The renderer's 0xAARRGGBB pixels as a canvas takes them, for the part of a
// frame that changed, so that a blinking cursor redraws one cell, not all.
#include <cstdint>
#include <span>

#include "platform/pixels/pixel_renderer.h"

namespace pc::web {

// Writes R, G, B, A bytes for each pixel; `rgba` holds 4 bytes a pixel.
void ToCanvasOrder(std::span<const uint32_t> pixels, uint8_t* rgba);

using PixelArea = pixels::FrameArea;

// The pixels of `area` of a frame `frameWidth` pixels a row, row after row;
// `first` is the area's first pixel.
void AreaToCanvasOrder(const uint32_t* first, int frameWidth, PixelArea area, uint8_t* rgba);

}  // namespace pc::web
