// SPDX-License-Identifier: GPL-2.0-or-later
#include "packaging/icons/icon_image.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace icons {
namespace {

using pc::pixels::kFrameHeight;
using pc::pixels::kFramePixels;
using pc::pixels::kFrameWidth;

TEST(CutSquare, TakesTheSquareOutOfTheFrameAndNothingOutside) {
    std::vector<uint32_t> frame(kFramePixels);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint32_t>(i);
    const pc::pixels::FramePixels pixels(frame.data(), frame.size());

    const IconImage square = CutSquare(pixels, 5, 7, 3);
    ASSERT_EQ(square.size, 3);
    EXPECT_EQ(square.At(0, 0), 7u * kFrameWidth + 5);
    EXPECT_EQ(square.At(2, 1), 8u * kFrameWidth + 7);
    EXPECT_EQ(square.At(1, 2), 9u * kFrameWidth + 6);
    // The bottom-right corner of the frame is still inside.
    EXPECT_EQ(CutSquare(pixels, kFrameWidth - 2, kFrameHeight - 2, 2).At(1, 1), kFramePixels - 1);

    for (const auto& [left, top] : {std::pair{-1, 0}, std::pair{0, -1},
                                    std::pair{kFrameWidth - 1, 0}, std::pair{0, kFrameHeight - 1}})
        EXPECT_THROW(CutSquare(pixels, left, top, 2), std::invalid_argument) << left << "," << top;
}

// An image whose red channel is `red(x, y)`, the rest opaque black.
template <typename Red>
IconImage Reds(int size, Red red) {
    IconImage image{size, {}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.pixels.push_back(0xFF000000 | static_cast<uint32_t>(red(x, y)) << 16);
    return image;
}

int RedAt(const IconImage& image, int x, int y) { return (image.At(x, y) >> 16) & 0xFF; }

TEST(Shrink, EachPixelIsTheAverageOfTheAreaItCovers) {
    // Whole pixels: 4 to 2 averages blocks of 2 x 2.
    const IconImage blocks = Shrink(Reds(4, [](int x, int y) { return 10 * x + 40 * y; }), 2);
    EXPECT_EQ(RedAt(blocks, 0, 0), 25);   // 0, 10, 40, 50
    EXPECT_EQ(RedAt(blocks, 1, 0), 45);   // 20, 30, 60, 70
    EXPECT_EQ(RedAt(blocks, 0, 1), 105);  // 80, 90, 120, 130
    EXPECT_EQ(blocks.At(1, 1), 0xFF000000u | 125u << 16);

    // Parts of pixels: 3 to 2 takes the middle column half into each side.
    const IconImage parts = Shrink(Reds(3, [](int x, int) { return 90 * x; }), 2);
    EXPECT_EQ(RedAt(parts, 0, 0), 30);   // (0 + 90 / 2) / 1.5
    EXPECT_EQ(RedAt(parts, 1, 1), 150);  // (90 / 2 + 180) / 1.5

    // A fine pattern becomes its colour, not a coarser pattern.
    const IconImage pattern = Shrink(Reds(256, [](int x, int y) { return (x + y) % 2 * 200; }), 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) ASSERT_NEAR(RedAt(pattern, x, y), 100, 5) << x << "," << y;

    const IconImage same = Reds(5, [](int x, int y) { return x * y; });
    EXPECT_EQ(Shrink(same, 5).pixels, same.pixels);
    EXPECT_THROW(Shrink(same, 6), std::invalid_argument);
    EXPECT_THROW(Shrink(same, 0), std::invalid_argument);
}

}  // namespace
}  // namespace icons
