// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// An icon as the bytes of a PNG file: 8-bit RGBA, not interlaced, each row
// unfiltered, the whole image deflated by zlib into one IDAT chunk.
#include <cstdint>
#include <vector>

#include "packaging/icons/icon_image.h"

namespace icons {

std::vector<uint8_t> EncodePng(const IconImage& icon);

}  // namespace icons
