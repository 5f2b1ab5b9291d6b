// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pixels/picture_layout.h"

#include <gtest/gtest.h>

namespace pc::pixels {
namespace {

// Checks the layout arithmetic on plain sizes, without a window. A table takes LayOutPicture
// through outputs where the width limits the picture, where the height does, and where not even
// one frame fits, and compares the whole layout. The other tests cover the picture's size at whole
// scales, the largest scale that fits a space, and the names of the shapes.
TEST(PictureLayout, LargestPictureOfItsShapeCentredAndEnlargedByWholeMultiples) {
    constexpr Aspect k43 = Aspect::FourThree, kSquare = Aspect::Square;
    const struct {
        PictureSize output;
        Aspect aspect;
        PictureLayout expected;
    } cases[] = {
        // 4:3: each pixel 1.35 times as tall; wider than whole, then shrunk.
        {{736, 561}, k43, {0, 0, {736, 561}, {736, 832}}},
        {{1920, 1200}, k43, {174, 0, {1572, 1200}, {2208, 1248}}},
        {{1366, 768}, k43, {180, 0, {1006, 768}, {1472, 832}}},
        {{2000, 562}, k43, {632, 0, {736, 562}, {736, 832}}},  // a wide output
        {{736, 2000}, k43, {0, 719, {736, 561}, {736, 832}}},  // a tall one
        {{500, 300}, k43, {53, 0, {393, 300}, {736, 416}}},    // below one screen: shrunk
        // Square: the largest whole multiple, with nothing to filter.
        {{736, 416}, kSquare, {0, 0, {736, 416}, {736, 416}}},
        {{1920, 1200}, kSquare, {224, 184, {1472, 832}, {1472, 832}}},
        {{1366, 768}, kSquare, {315, 176, {736, 416}, {736, 416}}},
        {{500, 300}, kSquare, {0, 9, {500, 282}, {736, 416}}},  // even 1x does not fit
        {{0, 0}, kSquare, {0, 0, {1, 1}, {736, 416}}},          // a window not drawn yet
    };
    for (const auto& c : cases) {
        const PictureLayout layout = LayOutPicture(c.output, c.aspect);
        EXPECT_EQ(layout, c.expected)
            << c.output.width << "x" << c.output.height << " " << NameOf(c.aspect) << ": "
            << layout.x << "," << layout.y << " " << layout.size.width << "x" << layout.size.height
            << " from " << layout.enlarged.width << "x" << layout.enlarged.height;
        // Two layouts can be equal and Filtered still be wrong, so it is checked apart: 1572 x
        // 1200 out of 2208 x 1248 needs the filter, 1472 x 832 out of the same size does not.
        EXPECT_EQ(layout.Filtered(), !(c.expected.size == c.expected.enlarged));
    }
}

TEST(PictureLayout, WindowSizesAtWholeScales) {
    EXPECT_EQ(PictureAtScale(1, Aspect::FourThree), (PictureSize{736, 561}));
    // The height is rounded down after scaling, not before: 832 * 1.35 is 1123.2, so two frames
    // give 1123 and not twice 561.
    EXPECT_EQ(PictureAtScale(2, Aspect::FourThree), (PictureSize{1472, 1123}));
    EXPECT_EQ(PictureAtScale(2, Aspect::Square), (PictureSize{1472, 832}));
    EXPECT_EQ(LargestScaleWithin({1024, 768}, Aspect::FourThree), 1);
    EXPECT_EQ(LargestScaleWithin({1920, 1200}, Aspect::FourThree), 2);
    EXPECT_EQ(LargestScaleWithin({1920, 1200}, Aspect::Square), 2);
    // Five frames take 3680 x 2080; a sixth would need 4416 columns.
    EXPECT_EQ(LargestScaleWithin({3840, 2160}, Aspect::Square), 5);
    EXPECT_EQ(LargestScaleWithin({640, 480}, Aspect::Square), 1);  // never below one
}

TEST(PictureLayout, AspectNames) {
    for (const Aspect aspect : {Aspect::FourThree, Aspect::Square})
        EXPECT_EQ(AspectNamed(NameOf(aspect)), aspect);
    // An unknown name gives an empty optional, not a default shape.
    EXPECT_FALSE(AspectNamed("16:9"));
    EXPECT_FALSE(AspectNamed(""));
}

}  // namespace
}  // namespace pc::pixels
