// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The renderer's frame drawn into an SDL renderer's output as the picture
// layout says: enlarged by whole multiples without blending, then, where the
// picture's size is no whole multiple, shrunk to it by SDL's linear filter.
// The window and the tests that compare its screenshots draw through it, so
// that both get the same pixels.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/pixels/picture_layout.h"

namespace pc::window {

class SdlPicture {
public:
    SdlPicture() = default;
    SdlPicture(const SdlPicture&) = delete;
    SdlPicture& operator=(const SdlPicture&) = delete;
    ~SdlPicture();

    // False, with SDL's error, when the renderer cannot take the frame.
    bool Create(SDL_Renderer* renderer);
    // Draws `frame` (kFramePixels, see pixel_renderer.h) on black; the
    // caller presents it.
    void Draw(const uint32_t* frame, pixels::Aspect aspect);

private:
    SDL_Texture* Enlarged(pixels::PictureSize size);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    SDL_Texture* enlarged_ = nullptr;
    pixels::PictureSize enlargedSize_{};
};

}  // namespace pc::window
