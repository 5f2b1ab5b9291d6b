// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/pixels/shown_picture.h"

namespace pc::pixels {

// Draws the next frame into the kept pixels, in full or only where it differs from `before`. The
// old phase is saved before it is replaced, because RenderChanges compares against it.
std::optional<FrameArea> ShownPicture::Draw(const Display& display, const Font& font,
                                            BlinkPhase phase, const Display* before) {
    const FramePixels pixels(pixels_.data(), kFramePixels);
    const BlinkPhase phaseBefore = phase_;
    phase_ = phase;
    if (before != nullptr) return RenderChanges(*before, phaseBefore, display, font, phase, pixels);
    RenderDisplay(display, font, phase, pixels);
    return FrameArea{0, 0, kFrameWidth, kFrameHeight};
}

}  // namespace pc::pixels
