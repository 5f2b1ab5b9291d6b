// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pixels/picture_scaler.h"

#include <algorithm>
#include <cstring>

#include "platform/pixels/pixel_renderer.h"

namespace pc::pixels {
namespace {

// a and b mixed, b weighing `weight` of 256, each channel apart.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
    // Equal colours come back as they are, so flat areas skip the multiplications.
    if (weight == 0 || a == b) return a;
    const uint32_t keep = 256 - weight;
    // Red and blue share one multiplication: the weights add up to 256, so blue's sum is at most
    // FF00h and cannot carry into red, and the whole fits 32 bits. Black and white at weight 128
    // give 255 * 128 >> 8 = 127.
    const uint32_t redBlue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8;
    const uint32_t green = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8;
    return 0xFF000000 | (redBlue & 0xFF00FF) | (green & 0x00FF00);
}

}  // namespace

PictureScaler::Taps PictureScaler::TapsFor(int source, int size) {
    Taps taps;
    // The weights start at zero, which stands for an output pixel that takes a single frame pixel.
    taps.first.resize(static_cast<size_t>(size));
    taps.weight.resize(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
        const auto at = static_cast<size_t>(i);
        // Shrinking takes the frame pixel under the output pixel's centre: from 736 to 500, pixel
        // 499 reads 999 * 736 / 1000 = 735, the last one.
        if (size < source) {
            taps.first[at] = static_cast<uint16_t>((long{2 * i + 1} * source) / (2L * size));
            continue;
        }
        // The output pixel covers [i, i + 1) * source / size of the frame.
        const long first = long{i} * source / size;
        // How far the output pixel reaches past frame pixel `first`, in units where its whole
        // width is `source`. For 416 rows on 561, row 1 has first 0 and beyond 832 - 561 = 271, a
        // weight of 167. For the last output pixel it is 0, so no tap points past the frame.
        const long beyond = long{i + 1} * source - (first + 1) * size;
        taps.first[at] = static_cast<uint16_t>(first);
        if (beyond > 0)
            taps.weight[at] = static_cast<uint16_t>((beyond * 256 + source / 2) / source);
    }
    return taps;
}

void PictureScaler::Prepare(PictureSize output, const PictureLayout& layout) {
    // The test for empty taps makes a new scaler build them even if the sizes equal its zeroed
    // fields.
    if (output == output_ && layout == layout_ && !columns_.first.empty()) return;
    output_ = output;
    layout_ = layout;
    columns_ = TapsFor(kFrameWidth, layout.size.width);
    rows_ = TapsFor(kFrameHeight, layout.size.height);
}

// Needs Prepare first. Without `all`, `out` must still hold the picture drawn before, as rows that
// are skipped keep their pixels.
RowSpan PictureScaler::Draw(const uint32_t* frame, RowSpan changed, bool all, uint32_t* out,
                            size_t pitch) const {
    if (all) {
        changed = {0, kFrameHeight};
        for (int y = 0; y < output_.height; ++y)
            std::fill_n(out + static_cast<size_t>(y) * pitch, output_.width, 0xFF000000);
    }
    // The output rows whose frame rows include a changed one.
    RowSpan drawn{layout_.size.height, 0};
    for (int y = 0; y < layout_.size.height; ++y) {
        const int first = rows_.first[static_cast<size_t>(y)];
        const int last = first + (rows_.weight[static_cast<size_t>(y)] > 0 ? 1 : 0);
        // A row that only blends in a changed one counts too. With frame rows 200 to 202 changed
        // and 561 output rows, rows 269 to 273 are drawn; row 269 starts in frame row 199 but
        // mixes in row 200.
        if (last < changed.first || first >= changed.end) continue;
        drawn.first = std::min(drawn.first, y);
        drawn.end = y + 1;
        uint32_t* row = out + static_cast<size_t>(layout_.y + y) * pitch + layout_.x;
        const uint32_t* upper = frame + static_cast<size_t>(first) * kFrameWidth;
        // With no weight `last` equals `first`, so the bottom output row does not read beyond the
        // frame.
        const uint32_t* lower = frame + static_cast<size_t>(last) * kFrameWidth;
        const uint32_t down = rows_.weight[static_cast<size_t>(y)];
        for (int x = 0; x < layout_.size.width; ++x) {
            const size_t column = columns_.first[static_cast<size_t>(x)];
            const uint32_t across = columns_.weight[static_cast<size_t>(x)];
            const size_t next = across > 0 ? column + 1 : column;
            row[x] = Mix(Mix(upper[column], upper[next], across),
                         Mix(lower[column], lower[next], across), down);
        }
    }
    if (drawn.Empty()) return {};
    return {layout_.y + drawn.first, layout_.y + drawn.end};
}

}  // namespace pc::pixels
