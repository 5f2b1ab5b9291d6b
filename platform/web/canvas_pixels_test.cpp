// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/canvas_pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc::web {
namespace {

// Checks the byte order with pixels whose four bytes all differ, and then that an area inside a
// wider frame comes out packed, without its neighbours.
TEST(CanvasPixels, BytesInTheCanvasOrder) {
    const std::vector<uint32_t> pixels = {0xFF112233, 0x80AABBCC};
    uint8_t rgba[8] = {};
    ToCanvasOrder(pixels, rgba);
    const uint8_t expected[8] = {0x11, 0x22, 0x33, 0xFF, 0xAA, 0xBB, 0xCC, 0x80};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), rgba));
}

TEST(CanvasPixels, AnAreaGoesRowAfterRowWithoutTheRestOfItsRows) {
    constexpr int kWidth = 4;
    std::vector<uint32_t> frame(kWidth * 3);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = 0xFF000000 | static_cast<uint32_t>(i);
    uint8_t rgba[4 * 4] = {};
    // Row 1, column 1 of a frame 4 wide is pixel 1 * 4 + 1 = 5; the area's second row starts 4
    // later, at 9.
    AreaToCanvasOrder(frame.data() + 1 * kWidth + 1, kWidth, {1, 1, 2, 2}, rgba);
    // The blue bytes name the pixels: 5 and 6 of row 1, 9 and 10 of row 2.
    EXPECT_EQ(rgba[2], 5);
    EXPECT_EQ(rgba[6], 6);
    EXPECT_EQ(rgba[10], 9);
    EXPECT_EQ(rgba[14], 10);
}

}  // namespace
}  // namespace pc::web
