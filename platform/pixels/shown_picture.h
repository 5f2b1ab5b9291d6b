// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The picture a front end shows, kept from frame to frame in the phase it was
// drawn in, so that the next frame draws only what changed and the front end
// uploads only that.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pc/display.h"
#include "platform/pixels/blink_clock.h"
#include "platform/pixels/pixel_renderer.h"
#include "platform/pixels/psf_font.h"

namespace pc::pixels {

class ShownPicture {
public:
    // Draws `display` at `phase` over the picture, which shows `before` (none:
    // unknown, so all of it is drawn). Returns the area drawn; nothing when
    // nothing changed.
    std::optional<FrameArea> Draw(const Display& display, const Font& font, BlinkPhase phase,
                                  const Display* before);
    // Row by row, kFrameWidth pixels a row.
    const uint32_t* Pixels() const { return pixels_.data(); }
    // The first pixel of `area`.
    const uint32_t* At(const FrameArea& area) const {
        return pixels_.data() + static_cast<size_t>(area.y) * kFrameWidth + area.x;
    }

private:
    std::vector<uint32_t> pixels_ = std::vector<uint32_t>(kFramePixels);
    BlinkPhase phase_{};
};

}  // namespace pc::pixels
