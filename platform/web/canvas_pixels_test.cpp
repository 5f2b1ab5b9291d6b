#include "platform/web/canvas_pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc::web {
namespace {

TEST(CanvasPixels, BytesInTheCanvasOrder) {
    const std::vector<uint32_t> pixels = {0xFF112233, 0x80AABBCC};
    uint8_t rgba[8] = {};
    ToCanvasOrder(pixels, rgba);
    const uint8_t expected[8] = {0x11, 0x22, 0x33, 0xFF, 0xAA, 0xBB, 0xCC, 0x80};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), rgba));
}

TEST(CanvasPixels, TheChangedAreaHoldsEveryChangedPixelAndNoMore) {
    constexpr int kWidth = 6, kHeight = 4;
    const std::vector<uint32_t> before(kWidth * kHeight, 0);
    const auto with = [&](std::initializer_list<std::pair<int, int>> changed) {
        std::vector<uint32_t> after = before;
        for (const auto& [x, y] : changed) after[y * kWidth + x] = 1;
        return after;
    };
    EXPECT_EQ(std::nullopt, ChangedArea(before, before, kWidth));
    EXPECT_EQ((PixelArea{0, 0, 1, 1}), ChangedArea(before, with({{0, 0}}), kWidth));
    EXPECT_EQ((PixelArea{5, 3, 1, 1}), ChangedArea(before, with({{5, 3}}), kWidth));
    // Pixels on different rows and columns: the rectangle spans them all.
    EXPECT_EQ((PixelArea{1, 1, 4, 2}), ChangedArea(before, with({{4, 1}, {1, 2}}), kWidth));
    EXPECT_EQ((PixelArea{0, 0, 6, 4}), ChangedArea(before, with({{0, 3}, {5, 0}}), kWidth));
}

}  // namespace
}  // namespace pc::web
