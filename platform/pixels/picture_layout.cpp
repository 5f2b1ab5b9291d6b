// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pixels/picture_layout.h"

#include <algorithm>

#include "platform/pixels/pixel_renderer.h"

namespace pc::pixels {
namespace {

// The 4:3 picture's height over its width: the frame's height with pixels
// 1.35 (27/20) times as tall, over its width.
constexpr long kTallNumerator = long{kFrameHeight} * 27;
constexpr long kTallDenominator = long{kFrameWidth} * 20;

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// The largest size of the frame's shape in square pixels or of the 4:3
// shape within `space`; the side that follows from the other is rounded
// down, so that a picture that fits a whole multiple is not one pixel wider.
PictureSize Fit(PictureSize space, long heightNumerator, long widthDenominator) {
    const long height = long{space.width} * heightNumerator / widthDenominator;
    if (height <= space.height) return {space.width, std::max(1, static_cast<int>(height))};
    const long width = long{space.height} * widthDenominator / heightNumerator;
    return {std::max(1, static_cast<int>(width)), space.height};
}

PictureLayout Centred(PictureSize output, PictureSize size, PictureSize enlarged) {
    return {(output.width - size.width) / 2, (output.height - size.height) / 2, size, enlarged};
}

}  // namespace

std::optional<Aspect> AspectNamed(std::string_view name) {
    if (name == "4:3") return Aspect::FourThree;
    if (name == "square") return Aspect::Square;
    return std::nullopt;
}

std::string_view NameOf(Aspect aspect) { return aspect == Aspect::FourThree ? "4:3" : "square"; }

PictureLayout LayOutPicture(PictureSize output, Aspect aspect) {
    output.width = std::max(output.width, 1);
    output.height = std::max(output.height, 1);
    constexpr PictureSize frame{kFrameWidth, kFrameHeight};
    if (aspect == Aspect::Square) {
        const int scale = std::min(output.width / kFrameWidth, output.height / kFrameHeight);
        if (scale >= 1) {
            const PictureSize size{kFrameWidth * scale, kFrameHeight * scale};
            return Centred(output, size, size);
        }
        return Centred(output, Fit(output, kFrameHeight, kFrameWidth), frame);
    }
    const PictureSize size = Fit(output, kTallNumerator, kTallDenominator);
    const PictureSize enlarged{kFrameWidth * std::max(1, CeilDiv(size.width, kFrameWidth)),
                               kFrameHeight * std::max(1, CeilDiv(size.height, kFrameHeight))};
    return Centred(output, size, enlarged);
}

PictureSize PictureAtScale(int scale, Aspect aspect) {
    if (aspect == Aspect::Square) return {kFrameWidth * scale, kFrameHeight * scale};
    const long width = long{kFrameWidth} * scale;
    return {static_cast<int>(width), static_cast<int>(width * kTallNumerator / kTallDenominator)};
}

int LargestScaleWithin(PictureSize space, Aspect aspect) {
    int scale = 1;
    while (true) {
        const PictureSize next = PictureAtScale(scale + 1, aspect);
        if (next.width > space.width || next.height > space.height) return scale;
        ++scale;
    }
}

}  // namespace pc::pixels
