// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Full screen on and off: by the window manager where there is one, else by
// the window itself. Without a manager SDL believes that the window grew to
// the screen while the server kept its size, and draws the picture shifted.
#include <SDL.h>

namespace pc::window {

class FullScreen {
public:
    bool IsOn(SDL_Window* window) const;
    void Set(SDL_Window* window, bool on);

private:
    bool covering_ = false;  // the window covers the screen itself
    SDL_Rect windowed_{};    // where it was before
};

}  // namespace pc::window
