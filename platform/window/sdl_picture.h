// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The renderer's frame in the window, drawn straight into the window's
// surface as the picture layout and scaler say; only the rows that changed
// since the last frame are drawn and sent to the display.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/pixels/picture_layout.h"
#include "platform/pixels/picture_scaler.h"

namespace pc::window {

class SdlPicture {
public:
    // `frame`: kFramePixels (see pixel_renderer.h); `again` when the window
    // lost its contents or changed its size. False, with SDL's error, when
    // the window has no surface to draw on.
    bool Draw(SDL_Window* window, const uint32_t* frame, pixels::Aspect aspect, bool again);

private:
    pixels::PictureScaler scaler_;
    pixels::PictureSize output_{};
    pixels::Aspect aspect_ = pixels::Aspect::FourThree;
    std::vector<uint32_t> shown_;    // the frame last drawn
    std::vector<uint32_t> picture_;  // for a surface whose pixels are not 0x00RRGGBB
};

}  // namespace pc::window
