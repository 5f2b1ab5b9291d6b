// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The renderer's frame drawn at a picture layout's size: each output pixel
// the average of the frame's area it covers. Enlarged, a frame pixel then
// fills whole output pixels but for at most one row and one column at each
// of its edges that blend it with its neighbour, so the picture is as sharp
// as a size that is no whole multiple allows; at a whole multiple it is the
// frame's pixels repeated. (Below one screen, where the window is smaller
// than it may be made, the nearest pixel.) Only the output rows a change in
// the frame reaches are drawn again. Knows no window library.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pixels/picture_layout.h"

namespace pc::pixels {

struct RowSpan {
    int first = 0;
    int end = 0;  // one past the last
    bool Empty() const { return end <= first; }
};

class PictureScaler {
public:
    // For output of `output` size laid out as `layout`.
    void Prepare(PictureSize output, const PictureLayout& layout);
    // Draws the picture rows that frame rows `changed` reach into `out`
    // (the output, `pitch` pixels a row; what lies around the picture is
    // black and drawn with `all`); returns the output rows it drew.
    RowSpan Draw(const uint32_t* frame, RowSpan changed, bool all, uint32_t* out,
                 size_t pitch) const;

private:
    // For each output pixel along one side: its first frame pixel, and the
    // weight (of 256) of the one after it.
    struct Taps {
        std::vector<uint16_t> first;
        std::vector<uint16_t> weight;
    };
    static Taps TapsFor(int source, int size);

    PictureSize output_{};
    PictureLayout layout_{};
    Taps columns_, rows_;
};

}  // namespace pc::pixels
