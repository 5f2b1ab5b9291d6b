// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pixels/picture_scaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pixels/pixel_renderer.h"

namespace pc::pixels {
namespace {

// Every frame pixel a colour of its own, so that a misplaced one shows.
std::vector<uint32_t> Frame() {
    std::vector<uint32_t> frame(kFramePixels);
    // The multiplier gives neighbouring pixels unlike colours; the top byte is set because the
    // scaler's own blends and its black have it set too.
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = 0xFF000000 | static_cast<uint32_t>(i * 2654435761u >> 8);
    return frame;
}

// Draws everything once with a new scaler, the reference that the tests compare with.
std::vector<uint32_t> Drawn(const std::vector<uint32_t>& frame, PictureSize output, Aspect aspect) {
    PictureScaler scaler;
    scaler.Prepare(output, LayOutPicture(output, aspect));
    // The filler is neither black nor opaque, so an output pixel that Draw leaves out shows up in
    // the comparison.
    std::vector<uint32_t> out(static_cast<size_t>(output.width) * output.height, 0x12345678);
    scaler.Draw(frame.data(), {0, kFrameHeight}, true, out.data(), output.width);
    return out;
}

TEST(PictureScaler, AWholeMultipleRepeatsEachPixelAndLeavesBlackAround) {
    const auto frame = Frame();
    const PictureSize output{1600, 900};  // square: 2x at (64, 34)
    const auto out = Drawn(frame, output, Aspect::Square);
    // Besides the corner, these points touch the picture's four sides from outside: it covers
    // columns 64 to 1535 and rows 34 to 865.
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 500}, {1536, 40}, {700, 33}, {700, 866}})
        EXPECT_EQ(out[static_cast<size_t>(y) * output.width + x], 0xFF000000u) << x << "," << y;
    // The frame's first and last pixel and one between them; an error in the scale or offset would
    // move at least one of them.
    for (const auto& [fx, fy] : {std::pair{0, 0}, {735, 415}, {100, 200}}) {
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                const size_t at =
                    static_cast<size_t>(34 + 2 * fy + dy) * output.width + 64 + 2 * fx + dx;
                EXPECT_EQ(out[at], frame[static_cast<size_t>(fy) * kFrameWidth + fx])
                    << fx << "," << fy;
            }
        }
    }
}

TEST(PictureScaler, FourThreeBlendsOneRowAtMostAtEachEdge) {
    // Rows of one colour each, alternately black and white: an output row
    // is a whole frame row, or the one row at an edge that mixes two.
    std::vector<uint32_t> frame(kFramePixels);
    for (int row = 0; row < kFrameHeight; ++row)
        std::fill_n(frame.begin() + row * kFrameWidth, kFrameWidth,
                    row % 2 ? 0xFFFFFFFF : 0xFF000000);
    // One and two frames wide, with heights of 561 and 1123 that are no multiples of 416, so
    // blending can happen only between rows.
    for (const PictureSize output : {PictureSize{736, 561}, PictureSize{1472, 1123}}) {
        const auto out = Drawn(frame, output, Aspect::FourThree);
        int blended = 0;
        for (int y = 0; y < output.height; ++y) {
            const uint32_t pixel = out[static_cast<size_t>(y) * output.width + 100];
            // Columns are whole multiples here: nothing blends across.
            EXPECT_EQ(out[static_cast<size_t>(y) * output.width], pixel) << y;
            if (pixel == 0xFFFFFFFF || pixel == 0xFF000000) continue;
            ++blended;
            // Black and white have equal channels and share one weight, so a mix must have equal
            // channels as well.
            EXPECT_EQ(pixel & 0xFF, (pixel >> 8) & 0xFF)
                << "a grey between black and white at " << y;
        }
        // 416 frame rows have 415 edges between them, and each edge may cost one blended output
        // row.
        EXPECT_LE(blended, kFrameHeight - 1) << output.height;
    }
}

// Covers blended, whole-multiple and shrunk pictures, since each finds its changed output rows
// from different taps.
TEST(PictureScaler, DrawingTheChangedRowsGivesWhatDrawingAllGives) {
    for (const Aspect aspect : {Aspect::FourThree, Aspect::Square}) {
        for (const PictureSize output : {PictureSize{736, 561}, PictureSize{1024, 768},
                                         PictureSize{1920, 1200}, PictureSize{500, 300}}) {
            auto frame = Frame();
            PictureScaler scaler;
            scaler.Prepare(output, LayOutPicture(output, aspect));
            std::vector<uint32_t> out(static_cast<size_t>(output.width) * output.height);
            // The changed span is empty on purpose: `all` must draw the whole picture regardless
            // of it.
            scaler.Draw(frame.data(), {}, true, out.data(), output.width);
            // Three whole rows change, and the next call names them as 200 to 203, the end being
            // one past the last.
            for (int row = 200; row < 203; ++row)
                std::fill_n(frame.begin() + row * kFrameWidth, kFrameWidth, 0xFFAA5500);
            const RowSpan drawn =
                scaler.Draw(frame.data(), {200, 203}, false, out.data(), output.width);
            EXPECT_FALSE(drawn.Empty());
            // Guards against redrawing too much: at 736 x 561 the three frame rows reach 5 output
            // rows, and the limit is 56.
            EXPECT_LT(drawn.end - drawn.first, output.height / 10);
            // Compares the whole output, so a changed row that was missed and a row overwritten by
            // mistake both fail, as does damage to the black around the picture.
            EXPECT_EQ(out, Drawn(frame, output, aspect))
                << output.width << "x" << output.height << " " << NameOf(aspect);
        }
    }
}

}  // namespace
}  // namespace pc::pixels
