// SPDX-License-Identifier: GPL-2.0-or-later
#include "packaging/icons/icon_image.h"

#include <algorithm>
#include <stdexcept>

namespace icons {

IconImage CutSquare(std::span<const uint32_t, pc::pixels::kFramePixels> frame, int left, int top,
                    int size) {
    if (left < 0 || top < 0 || left + size > pc::pixels::kFrameWidth ||
        top + size > pc::pixels::kFrameHeight)
        throw std::invalid_argument("the icon's square is not inside the screen");
    IconImage icon{size, {}};
    icon.pixels.reserve(static_cast<size_t>(size) * size);
    for (int y = top; y < top + size; ++y) {
        const auto row =
            frame.subspan(static_cast<size_t>(y) * pc::pixels::kFrameWidth + left, size);
        icon.pixels.insert(icon.pixels.end(), row.begin(), row.end());
    }
    return icon;
}

namespace {

// Shrinking `from` pixels to `to` on one axis: how much of source pixel
// `source` target pixel `target` covers, in 1/to of a source pixel.
int Overlap(int target, int source, int from, int to) {
    const int start = std::max(target * from, source * to);
    const int end = std::min((target + 1) * from, (source + 1) * to);
    return std::max(0, end - start);
}

// The first source pixel a target pixel covers, and the one after its last.
int FirstCovered(int target, int from, int to) { return target * from / to; }
int EndCovered(int target, int from, int to) { return ((target + 1) * from + to - 1) / to; }

}  // namespace

IconImage Shrink(const IconImage& image, int size) {
    if (size <= 0 || size > image.size) throw std::invalid_argument("an icon only shrinks");
    const int from = image.size;
    // The area of one target pixel in the units Overlap gives, squared.
    const uint64_t area = uint64_t(from) * from;
    IconImage icon{size, std::vector<uint32_t>(static_cast<size_t>(size) * size)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint64_t sums[4] = {};
            for (int sy = FirstCovered(y, from, size); sy < EndCovered(y, from, size); ++sy) {
                const int height = Overlap(y, sy, from, size);
                for (int sx = FirstCovered(x, from, size); sx < EndCovered(x, from, size); ++sx) {
                    const uint64_t weight = uint64_t(height) * Overlap(x, sx, from, size);
                    const uint32_t pixel = image.At(sx, sy);
                    for (int channel = 0; channel < 4; ++channel)
                        sums[channel] += weight * ((pixel >> (8 * channel)) & 0xFF);
                }
            }
            uint32_t pixel = 0;
            for (int channel = 0; channel < 4; ++channel)
                pixel |= static_cast<uint32_t>((sums[channel] + area / 2) / area) << (8 * channel);
            icon.pixels[static_cast<size_t>(y) * size + x] = pixel;
        }
    }
    return icon;
}

}  // namespace icons
