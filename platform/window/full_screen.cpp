// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/window/full_screen.h"

#include "platform/window/x11_display.h"

namespace pc::window {

// Switches a window to full screen and back, through the window manager where it can do so, else
// by a borderless window laid over the display. covering_ marks the second way, and windowed_ then
// holds the place and size to return to.
bool FullScreen::IsOn(SDL_Window* window) const {
    return covering_ || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void FullScreen::Set(SDL_Window* window, bool on) {
    if (on == IsOn(window)) return;
    // The states differ here, so a covering window can only be asked to go back.
    if (covering_) {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
        covering_ = false;
        return;
    }
    if (ManagerMakesFullScreen(window)) {
        SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) return;
    // Saved before the window is changed, or there would be nothing to restore.
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
    covering_ = true;
}

}  // namespace pc::window
