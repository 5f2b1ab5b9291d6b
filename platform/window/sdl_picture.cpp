// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/sdl_picture.h"

#include "platform/pixels/pixel_renderer.h"

namespace pc::window {

SdlPicture::~SdlPicture() {
    if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
    if (frame_ != nullptr) SDL_DestroyTexture(frame_);
}

bool SdlPicture::Create(SDL_Renderer* renderer) {
    renderer_ = renderer;
    frame_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               pixels::kFrameWidth, pixels::kFrameHeight);
    return frame_ != nullptr && SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest) == 0;
}

// Made again only when the whole multiples change (a resize, full screen).
SDL_Texture* SdlPicture::Enlarged(pixels::PictureSize size) {
    if (enlarged_ != nullptr && size == enlargedSize_) return enlarged_;
    if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
    enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  size.width, size.height);
    enlargedSize_ = size;
    if (enlarged_ != nullptr) SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    return enlarged_;
}

void SdlPicture::Draw(const uint32_t* frame, pixels::Aspect aspect) {
    SDL_UpdateTexture(frame_, nullptr, frame, pixels::kFrameWidth * sizeof frame[0]);
    pixels::PictureSize output{};
    SDL_GetRendererOutputSize(renderer_, &output.width, &output.height);
    const pixels::PictureLayout layout = pixels::LayOutPicture(output, aspect);
    const SDL_Rect place{layout.x, layout.y, layout.size.width, layout.size.height};
    SDL_Texture* enlarged = layout.Filtered() ? Enlarged(layout.enlarged) : nullptr;
    if (enlarged != nullptr) {
        SDL_SetRenderTarget(renderer_, enlarged);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, enlarged != nullptr ? enlarged : frame_, nullptr, &place);
}

}  // namespace pc::window
