// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the renderer's frame goes in a window or on a canvas, and how it is
// enlarged: a VGA's 720 x 400 text screen filled a 4:3 monitor, each pixel
// 1.35 times as tall as wide; square pixels are there for those who want
// whole multiples only. The frame is first enlarged by whole multiples
// without blending, then, where the picture's size is no whole multiple,
// brought to it by a filter that only ever shrinks, so that each pixel stays
// sharp and at most one row or column of output pixels blends two of them.
// Knows no window library: the window and the browser page share it.
#include <optional>
#include <string_view>

namespace pc::pixels {

enum class Aspect { FourThree, Square };

// "4:3" or "square".
std::optional<Aspect> AspectNamed(std::string_view name);
std::string_view NameOf(Aspect aspect);

struct PictureSize {
    int width;
    int height;
    bool operator==(const PictureSize&) const = default;
};

struct PictureLayout {
    int x;  // the picture's place in the output, in output pixels
    int y;
    PictureSize size;
    PictureSize enlarged;  // the frame enlarged by whole multiples
    // Whether the enlarged frame must be filtered to the picture's size.
    bool Filtered() const { return !(size == enlarged); }
    bool operator==(const PictureLayout&) const = default;
};

// The largest picture of the shape `aspect` gives that fits the output,
// centred (in square pixels the largest whole multiple, unless even one
// screen does not fit).
PictureLayout LayOutPicture(PictureSize output, Aspect aspect);

// The picture `scale` frames wide, at the shape of `aspect`: the window's
// size for a whole scale.
PictureSize PictureAtScale(int scale, Aspect aspect);
// The largest such scale whose picture fits `space`; at least 1.
int LargestScaleWithin(PictureSize space, Aspect aspect);

}  // namespace pc::pixels
