// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the window needs to ask of an X server that SDL does not tell: whether
// a window manager will make a window full screen, and what to do when the
// server goes away. Does nothing under any other display.
#include <SDL.h>

namespace pc::window {

// From here on the display's going away ends the process as closing the
// window does (code 0, no message) instead of through Xlib's fatal error.
void EndQuietlyWhenTheDisplayGoes();

// Whether a window manager is there that makes `window` full screen when
// asked; without one the window must cover the screen itself.
bool ManagerMakesFullScreen(SDL_Window* window);

}  // namespace pc::window
