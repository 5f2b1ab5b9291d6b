// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/sdl_picture.h"

#include <algorithm>

#include "platform/pixels/pixel_renderer.h"

namespace pc::window {
namespace {

// The frame rows that differ from what was shown.
pixels::RowSpan ChangedRows(const uint32_t* frame, const std::vector<uint32_t>& shown) {
    // Starts inside out, with the first row past the end, so that it stays empty when no row
    // differs.
    pixels::RowSpan changed{pixels::kFrameHeight, 0};
    for (int row = 0; row < pixels::kFrameHeight; ++row) {
        const size_t at = static_cast<size_t>(row) * pixels::kFrameWidth;
        if (std::equal(frame + at, frame + at + pixels::kFrameWidth, shown.begin() + at)) continue;
        changed.first = std::min(changed.first, row);
        // One span covers all changes: rows 10 and 50 give 10 to 51, with the unchanged rows
        // between them.
        changed.end = row + 1;
    }
    return changed;
}

bool IsXrgb(const SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    // The alpha mask is not compared, so pixels with or without alpha pass.
    return format->BytesPerPixel == 4 && format->Rmask == 0xFF0000 && format->Gmask == 0xFF00 &&
           format->Bmask == 0xFF;
}

}  // namespace

bool SdlPicture::Draw(SDL_Window* window, const uint32_t* frame, pixels::Aspect aspect,
                      bool again) {
    // Asked for on each call, because SDL's window surface becomes invalid when the window is
    // resized.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return false;
    const pixels::PictureSize output{surface->w, surface->h};
    // Compared before the next lines overwrite the remembered size and aspect.
    const bool all = again || shown_.empty() || !(output == output_) || aspect != aspect_;
    output_ = output;
    aspect_ = aspect;
    scaler_.Prepare(output, pixels::LayOutPicture(output, aspect));
    const pixels::RowSpan changed =
        all ? pixels::RowSpan{0, pixels::kFrameHeight} : ChangedRows(frame, shown_);
    // Only after ChangedRows has compared the frame with the previous one.
    shown_.assign(frame, frame + pixels::kFramePixels);
    if (changed.Empty()) return true;

    const bool direct = IsXrgb(surface);
    if (!direct) picture_.resize(static_cast<size_t>(output.width) * output.height);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    uint32_t* out = direct ? static_cast<uint32_t*>(surface->pixels) : picture_.data();
    // Counted in pixels, not bytes; a surface's rows may be longer than the window is wide.
    const size_t pitch = direct ? static_cast<size_t>(surface->pitch) / 4 : output.width;
    // `changed` counts rows of the frame, `drawn` rows of the window.
    pixels::RowSpan drawn = scaler_.Draw(frame, changed, all, out, pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // After a full redraw the borders around the picture must reach the display too.
    if (all) drawn = {0, output.height};
    if (drawn.Empty()) return true;
    const SDL_Rect rows{0, drawn.first, output.width, drawn.end - drawn.first};
    if (!direct) {
        // Through SDL's conversion into whatever the display's pixels are.
        SDL_Surface* band = SDL_CreateRGBSurfaceWithFormatFrom(
            picture_.data() + static_cast<size_t>(drawn.first) * output.width, output.width, rows.h,
            32, output.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (band == nullptr) return false;
        // A copy, as SDL_BlitSurface writes the clipped rectangle back into it and `rows` is still
        // needed below.
        SDL_Rect to = rows;
        SDL_BlitSurface(band, nullptr, surface, &to);
        SDL_FreeSurface(band);
    }
    return SDL_UpdateWindowSurfaceRects(window, &rows, 1) == 0;
}

}  // namespace pc::window
