// SPDX-License-Identifier: GPL-2.0-or-later
#include "packaging/icons/png_file.h"

#include <gtest/gtest.h>

#include <random>

#include "packaging/icons/png_test_support.h"

namespace icons {
namespace {

// Encodes random pixels, alpha included, and expects the separate test reader to give the same
// image back, so that swapped channels or a wrong row layout show up.
TEST(PngFile, ReadsBackPixelForPixelWithItsAlpha) {
    // The fixed seed gives the same pixels on every run, so a failure can be repeated.
    std::mt19937 generator(7);
    for (int size : {1, 3, 256}) {
        IconImage image{size, {}};
        for (int i = 0; i < size * size; ++i)
            image.pixels.push_back(static_cast<uint32_t>(generator()));
        const auto read = DecodePng(EncodePng(image));
        ASSERT_TRUE(read) << size;
        EXPECT_EQ(read->size, size);
        EXPECT_EQ(read->pixels, image.pixels) << size;
    }
}

}  // namespace
}  // namespace icons
